#include "Arguments.h"
#include "Commands.h"
#include "ExitCodes.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <new>

namespace {

// The options every controller command takes.
#define CONNECTION_HELP \
    "VERBINDUNG:\n" \
    "  --port N       die Steuerung an COMn (Standard: Zeile 46 der Einstellungen)\n" \
    "  --device PFAD  die Steuerung an diesem Gerät statt an COMn\n" \
    "  --quiet        keine Fortschrittsanzeige\n"

// Every command of zelctl, in the order the overview lists them.
const std::array<TCommand, 11> Commands = {{
    {"new", RunNew, "DATEI [--port N]", "Standardprogramm erzeugen und speichern",
     "Erzeugt ein neues Standardprogramm genau wie INIT ZEL10PROG und speichert es in DATEI.\n"
     "Die Texte stammen aus der Einstellungsdatei ZEL9PROG.INI neben zelctl (fehlt sie oder\n"
     "hat sie nicht genau 51 Zeilen, gelten die Standardwerte), das Programmdatum ist heute.\n"
     "Das Portzeichen kommt aus Zeile 46 der Einstellungen (1, wenn dort keine Zahl steht).\n"
     "\n"
     "  --port N   Portnummer N statt der aus den Einstellungen\n"
     "\n"
     "Exit-Status: 0 gespeichert, 73 Datei kann nicht erzeugt werden, 74 Schreibfehler,\n"
     "78 eine Zeile der Einstellungen passt nicht in ihr Feld."},
    {"show", RunShow, "DATEI [--json]", "Kenndaten einer Programm-Datei anzeigen",
     "Zeigt Titel, Typ, Programmdatum, Programmnummer, Zahl der Ein- und Ausgänge,\n"
     "Dateigröße, gespeicherte und berechnete Prüfsumme des Abbilds, die drei Modemzeilen\n"
     "sowie Port- und Moduszeichen einer Programm-Datei.\n"
     "\n"
     "  --json   Ausgabe als JSON-Objekt\n"
     "\n"
     "Exit-Status: 0 angezeigt, 65 ungültige Datei, 66 Datei kann nicht geöffnet werden,\n"
     "74 Lesefehler."},
    {"check", RunCheck, "DATEI", "Aufbau einer Programm-Datei prüfen",
     "Prüft, ob DATEI eine gültige Programm-Datei ist (Größe und Zeilenaufbau, wie READ\n"
     "sie prüft). Die Prüfsumme des Abbilds wird dabei nicht geprüft (siehe show).\n"
     "\n"
     "Exit-Status: 0 gültig, 65 ungültig, 66 Datei kann nicht geöffnet werden, 74 Lesefehler."},
    {"diff", RunDiff, "A B", "zwei Programm-Dateien bereichsweise vergleichen",
     "Vergleicht die Programm-Dateien A und B wie VERIFY: A steht für das Programm der\n"
     "Steuerung, B für das bearbeitete Programm. Für jeden der 16 Bereiche des Abbilds wird\n"
     "eine Zeile \"<Bereich>: identisch\" oder \"<Bereich>: verschieden\" ausgegeben; Uhrzeit\n"
     "und Prüfsumme zählen nicht, der Typtext gehört zu \"Type / Version / Nummer\".\n"
     "\n"
     "Exit-Status: 0 alles identisch, 1 mindestens ein Bereich verschieden,\n"
     "2 eine Datei kann nicht gelesen werden."},
    {"ports", RunPorts, "[link N GERÄT | unlink N]", "serielle Schnittstellen COM1..COM9 anzeigen und zuordnen",
     "Ohne Argumente: COM1 bis COM9 mit dem Gerät, zu dem jede führt (der Eintrag ports/COMn im\n"
     "Installationsordner, sonst /dev/ttyS<n-1>), und ob sie sich jetzt öffnen lässt (fehlt, belegt\n"
     "oder keine Berechtigung mit dem Hinweis auf die Gruppe des Geräts); danach die gefundenen\n"
     "seriellen Geräte (/dev/serial/by-id/*, /dev/ttyUSB*, /dev/ttyACM*).\n"
     "\n"
     "  link N GERÄT   ports/COMN als symbolischen Link auf GERÄT anlegen oder ersetzen\n"
     "  unlink N       ports/COMN entfernen (COMN führt dann zu /dev/ttyS<N-1>)\n"
     "\n"
     "Exit-Status: 0 Erfolg, 66 kein Link vorhanden, 73 Link kann nicht angelegt werden."},
    {"info", RunInfo, "[VERBINDUNG]", "Kennung und Zustand der Steuerung anzeigen",
     "Liest den Kennungsblock der Steuerung: Zustandsbyte mit seiner Meldung, Typtext, zweiten Text\n"
     "und den verdichteten Typtext (wie LOAD ihn speichert).\n"
     "\n"
     CONNECTION_HELP
     "\n"
     "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf stderr),\n"
     "9 die Steuerung meldet einen besonderen Zustand."},
    {"dump", RunDump, "DATEI [--verify] [VERBINDUNG]", "Programm in die Steuerung schreiben (DUMP)",
     "Schreibt das Programm aus DATEI wie DUMP in die Steuerung; Datum und Uhrzeit des PCs werden\n"
     "dabei in das gesendete Abbild gestempelt, die Datei bleibt unverändert.\n"
     "\n"
     "  --verify       danach mit der eben gesendeten Programm-Nummer zurücklesen und\n"
     "                 bereichsweise mit dem gesendeten Abbild vergleichen (ohne Typtext)\n"
     "\n"
     CONNECTION_HELP
     "\n"
     "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf stderr),\n"
     "7 Zugriff verweigert, 10 Vergleich negativ, 65/66/74 DATEI ungültig oder nicht lesbar."},
    {"load", RunLoad, "DATEI [--number N] [VERBINDUNG]", "Programm aus der Steuerung lesen (LOAD)",
     "Liest das Programm der Steuerung wie LOAD: das Standardprogramm wird neu erzeugt, das Abbild\n"
     "und der verdichtete Typtext der Steuerung kommen hinein, das Ergebnis wird in DATEI\n"
     "gespeichert.\n"
     "\n"
     "  --number N     Programm-Nummer der Anfrage (Standard: die von DATEI, wenn es sie gibt,\n"
     "                 sonst 0)\n"
     "\n"
     CONNECTION_HELP
     "\n"
     "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf stderr),\n"
     "7 Zugriff verweigert (Programm-Nummer mit --number angeben), 73/74 DATEI nicht schreibbar."},
    {"verify", RunVerify, "DATEI [--number N] [VERBINDUNG]",
     "Programm mit der Steuerung vergleichen (VERIFY)",
     "Vergleicht das Programm der Steuerung wie VERIFY mit DATEI: bei Unterschieden eine Zeile je\n"
     "Bereich wie bei diff, sonst \"Dieser Vergleich war positiv!\".\n"
     "\n"
     "  --number N     Programm-Nummer der Anfrage (Standard: die von DATEI)\n"
     "\n"
     CONNECTION_HELP
     "\n"
     "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf stderr),\n"
     "7 Zugriff verweigert, 10 Vergleich negativ, 65/66/74 DATEI ungültig oder nicht lesbar."},
    {"init", RunInit, "[VERBINDUNG]", "Standardprogramm in die Steuerung schreiben (INIT ZEL-TYPE)",
     "Erzeugt ein Standardprogramm aus den Einstellungen, stempelt Datum und Uhrzeit des PCs hinein\n"
     "und schreibt es wie INIT ZEL-TYPE in die Steuerung.\n"
     "\n"
     CONNECTION_HELP
     "\n"
     "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf stderr),\n"
     "78 eine Zeile der Einstellungen passt nicht in ihr Feld."},
    {"status", RunStatus, "[--file DATEI] [--watch] [--json] [VERBINDUNG]",
     "Zustand der Ein- und Ausgänge usw. anzeigen (STATUS)",
     "Zeigt Kennung und Zustand der Steuerung und danach jede Operandenart so, wie das\n"
     "Statusfenster sie zeigt: Namen, ein/aus und Werte. Anzahl der Ein- und Ausgänge, Format der\n"
     "Konstanten, Wochentagstext und Uhrfunktion stammen aus DATEI, sonst aus dem Standardprogramm.\n"
     "\n"
     "  --file DATEI   Programm-Datei für die Darstellung\n"
     "  --watch        immer wieder abfragen und an derselben Stelle neu zeigen, bis Strg+C\n"
     "  --json         ein JSON-Objekt je Abfrage, eines je Zeile\n"
     "\n"
     CONNECTION_HELP
     "\n"
     "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf stderr),\n"
     "9 die Steuerung meldet einen besonderen Zustand."},
}};

const TCommand* FindCommand(const std::string& name)
{
    const auto found = std::find_if(Commands.begin(), Commands.end(),
                                    [&name](const TCommand& command) { return name == command.Name; });
    return found == Commands.end() ? nullptr : &*found;
}

void PrintOverview(std::ostream& out)
{
    out << "zelctl - Begleitprogramm zu ZEL10PROG für Programm-Dateien (*.ZEL) und ZEL-Steuerungen\n\n"
        << "Aufruf: zelctl BEFEHL [ARGUMENTE]\n\nBefehle:\n";
    for (const TCommand& command : Commands) {
        std::string usage = std::string(command.Name) + " " + command.Synopsis;
        usage.resize(std::max<std::size_t>(usage.size() + 2, 28), ' ');
        out << "  " << usage << command.Summary << '\n';
    }
    out << "\nHilfe zu einem Befehl: zelctl help BEFEHL\n"
        << "Exit-Status 64 bedeutet einen falschen Aufruf.\n";
}

void PrintCommandHelp(const TCommand& command)
{
    std::cout << "Aufruf: zelctl " << command.Name << ' ' << command.Synopsis << "\n\n" << command.Help << '\n';
}

int UsageError(const std::string& message)
{
    std::cerr << "zelctl: " << message << '\n';
    return ExitUsage;
}

int RunHelp(const std::vector<std::string>& args)
{
    if (args.empty()) {
        PrintOverview(std::cout);
        return ExitOk;
    }
    const TCommand* command = FindCommand(args[0]);
    if (!command || args.size() > 1)
        return UsageError(command ? "Zu viele Argumente." : "Unbekannter Befehl: " + args[0]);
    PrintCommandHelp(*command);
    return ExitOk;
}

bool AsksForHelp(const std::vector<std::string>& args)
{
    const auto end = std::find(args.begin(), args.end(), "--");
    return std::find_if(args.begin(), end, [](const std::string& arg) { return arg == "--help" || arg == "-h"; }) !=
           end;
}

int RunCommand(const TCommand& command, const std::vector<std::string>& args)
{
    if (AsksForHelp(args)) {
        PrintCommandHelp(command);
        return ExitOk;
    }
    try {
        return command.Run(args);
    } catch (const EUsage& error) {
        std::cerr << "zelctl " << command.Name << ": " << error.Message() << '\n'
                  << "Aufruf: zelctl " << command.Name << ' ' << command.Synopsis << '\n';
        return ExitUsage;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
    if (words.empty()) {
        PrintOverview(std::cerr);
        return ExitUsage;
    }
    const std::string& name = words[0];
    const std::vector<std::string> args(words.begin() + 1, words.end());
    try {
        if (name == "help" || name == "--help" || name == "-h")
            return RunHelp(args);
        if (const TCommand* command = FindCommand(name))
            return RunCommand(*command, args);
        return UsageError("Unbekannter Befehl: " + name + " (Übersicht: zelctl --help)");
    } catch (const std::bad_alloc&) {
        std::cerr << "zelctl: Nicht genügend Speicher.\n";
    } catch (const std::exception& error) {
        std::cerr << "zelctl: " << error.what() << '\n';
    }
    return ExitSoftware;
}
