#include "Arguments.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "StopSignal.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <new>

namespace {

// The options every controller command takes.
#define CONNECTION_HELP \
    "VERBINDUNG:\n" \
    "  --port N       die Steuerung an COMn (Standard: Zeile 47 der Einstellungen)\n" \
    "  --device PFAD  die Steuerung an diesem Gerät statt an COMn\n" \
    "  --quiet        keine Fortschrittsanzeige\n"

// Every command of zelctl, in the order the overview lists them.
const std::array<TCommand, 11> Commands = {{
    {"new", RunNew, "DATEI [--port N]", "Standardprogramm erzeugen und speichern",
     "Erzeugt ein neues Standardprogramm genau wie INIT ZEL10PROG und speichert es in\n"
     "DATEI. Die Texte stammen aus der Einstellungsdatei ZEL9PROG.INI neben zelctl\n"
     "(fehlt sie oder hat sie nicht genau 51 Zeilen, gelten die Standardwerte), das\n"
     "Programmdatum ist heute. Das Portzeichen kommt aus Zeile 47 der Einstellungen\n"
     "(1, wenn dort keine Zahl steht).\n"
     "\n"
     "  --port N   Portnummer N statt der aus den Einstellungen\n"
     "\n"
     "Exit-Status: 0 gespeichert, 73 Datei kann nicht erzeugt werden,\n"
     "74 Schreibfehler, 78 eine Zeile der Einstellungen passt nicht in ihr Feld."},
    {"show", RunShow, "DATEI [--json]", "Kenndaten einer Programm-Datei anzeigen",
     "Zeigt Titel, Typ, Programmdatum, Programmnummer, Zahl der Ein- und Ausgänge,\n"
     "Dateigröße, gespeicherte und berechnete Prüfsumme des Abbilds, die drei\n"
     "Modemzeilen sowie Port- und Moduszeichen einer Programm-Datei.\n"
     "\n"
     "  --json   Ausgabe als JSON-Objekt\n"
     "\n"
     "Exit-Status: 0 angezeigt, 65 ungültige Datei, 66 Datei kann nicht geöffnet\n"
     "werden, 74 Lesefehler."},
    {"check", RunCheck, "DATEI", "Aufbau einer Programm-Datei prüfen",
     "Prüft, ob DATEI eine gültige Programm-Datei ist (Größe und Zeilenaufbau, wie\n"
     "READ sie prüft). Die Prüfsumme des Abbilds wird dabei nicht geprüft (siehe\n"
     "show).\n"
     "\n"
     "Exit-Status: 0 gültig, 65 ungültig, 66 Datei kann nicht geöffnet werden,\n"
     "74 Lesefehler."},
    {"diff", RunDiff, "A B", "zwei Programm-Dateien bereichsweise vergleichen",
     "Vergleicht die Programm-Dateien A und B wie VERIFY: A steht für das Programm der\n"
     "Steuerung, B für das bearbeitete Programm. Für jeden der 16 Bereiche des Abbilds\n"
     "wird eine Zeile \"<Bereich>: identisch\" oder \"<Bereich>: verschieden\" ausgegeben;\n"
     "Uhrzeit und Prüfsumme zählen nicht, der Typtext gehört zu\n"
     "\"Type / Version / Nummer\".\n"
     "\n"
     "Exit-Status: 0 alles identisch, 1 mindestens ein Bereich verschieden,\n"
     "2 eine Datei kann nicht gelesen werden."},
    {"ports", RunPorts, "[link N GERÄT | unlink N]", "serielle Schnittstellen COM1..COM9 anzeigen und zuordnen",
     "Ohne Argumente: COM1 bis COM9 mit dem Gerät, zu dem jede führt (der Eintrag\n"
     "ports/COMn im Installationsordner, sonst /dev/ttyS<n-1>), und ob sie sich jetzt\n"
     "öffnen lässt (fehlt, belegt oder keine Berechtigung mit dem Hinweis auf die\n"
     "Gruppe des Geräts); danach die gefundenen seriellen Geräte (/dev/serial/by-id/*,\n"
     "/dev/ttyUSB*, /dev/ttyACM*).\n"
     "\n"
     "  link N GERÄT   ports/COMN als symbolischen Link auf GERÄT anlegen oder\n"
     "                 ersetzen\n"
     "  unlink N       ports/COMN entfernen (COMN führt dann zu /dev/ttyS<N-1>)\n"
     "\n"
     "Exit-Status: 0 Erfolg, 66 kein Link vorhanden, 73 Link kann nicht angelegt\n"
     "werden."},
    {"info", RunInfo, "[VERBINDUNG]", "Kennung und Zustand der Steuerung anzeigen",
     "Liest den Kennungsblock der Steuerung: Zustandsbyte mit seiner Meldung, Typtext,\n"
     "zweiten Text und den verdichteten Typtext (wie LOAD ihn speichert).\n"
     "\n"
     CONNECTION_HELP
     "\n"
     "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
     "stderr), 9 die Steuerung meldet einen besonderen Zustand."},
    {"dump", RunDump, "DATEI [--verify] [VERBINDUNG]", "Programm in die Steuerung schreiben (DUMP)",
     "Schreibt das Programm aus DATEI wie DUMP in die Steuerung; Datum und Uhrzeit des\n"
     "PCs werden dabei in das gesendete Abbild gestempelt, die Datei bleibt\n"
     "unverändert.\n"
     "\n"
     "  --verify       danach mit der eben gesendeten Programm-Nummer zurücklesen und\n"
     "                 bereichsweise mit dem gesendeten Abbild vergleichen (ohne\n"
     "                 Typtext)\n"
     "\n"
     CONNECTION_HELP
     "\n"
     "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
     "stderr), 7 Zugriff verweigert, 10 Vergleich negativ, 65/66/74 DATEI ungültig\n"
     "oder nicht lesbar."},
    {"load", RunLoad, "DATEI [--number N] [VERBINDUNG]", "Programm aus der Steuerung lesen (LOAD)",
     "Liest das Programm der Steuerung wie LOAD: das Standardprogramm wird neu\n"
     "erzeugt, das Abbild und der verdichtete Typtext der Steuerung kommen hinein, das\n"
     "Ergebnis wird in DATEI gespeichert.\n"
     "\n"
     "  --number N     Programm-Nummer der Anfrage (Standard: die von DATEI, wenn es\n"
     "                 sie gibt, sonst 0)\n"
     "\n"
     CONNECTION_HELP
     "\n"
     "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
     "stderr), 7 Zugriff verweigert (Programm-Nummer mit --number angeben), 73/74\n"
     "DATEI nicht schreibbar."},
    {"verify", RunVerify, "DATEI [--number N] [VERBINDUNG]",
     "Programm mit der Steuerung vergleichen (VERIFY)",
     "Vergleicht das Programm der Steuerung wie VERIFY mit DATEI: bei Unterschieden\n"
     "eine Zeile je Bereich wie bei diff, sonst \"Dieser Vergleich war positiv!\".\n"
     "\n"
     "  --number N     Programm-Nummer der Anfrage (Standard: die von DATEI)\n"
     "\n"
     CONNECTION_HELP
     "\n"
     "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
     "stderr), 7 Zugriff verweigert, 10 Vergleich negativ, 65/66/74 DATEI ungültig\n"
     "oder nicht lesbar."},
    {"init", RunInit, "[VERBINDUNG]", "Standardprogramm in die Steuerung schreiben (INIT ZEL-TYPE)",
     "Erzeugt ein Standardprogramm aus den Einstellungen, stempelt Datum und Uhrzeit\n"
     "des PCs hinein und schreibt es wie INIT ZEL-TYPE in die Steuerung.\n"
     "\n"
     CONNECTION_HELP
     "\n"
     "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
     "stderr), 78 eine Zeile der Einstellungen passt nicht in ihr Feld."},
    {"status", RunStatus, "[--file DATEI] [--watch] [--json] [VERBINDUNG]",
     "Zustand der Ein- und Ausgänge usw. anzeigen (STATUS)",
     "Zeigt Kennung und Zustand der Steuerung und danach jede Operandenart so, wie das\n"
     "Statusfenster sie zeigt: Namen, ein/aus und Werte. Anzahl der Ein- und Ausgänge,\n"
     "Format der Konstanten, Wochentagstext und Uhrfunktion stammen aus DATEI, sonst\n"
     "aus dem Standardprogramm.\n"
     "\n"
     "  --file DATEI   Programm-Datei für die Darstellung\n"
     "  --watch        immer wieder abfragen und an derselben Stelle neu zeigen, bis\n"
     "                 Strg+C\n"
     "  --json         ein JSON-Objekt je Abfrage, eines je Zeile\n"
     "\n"
     CONNECTION_HELP
     "\n"
     "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
     "stderr), 9 die Steuerung meldet einen besonderen Zustand."}
}};

int RunHelp(const std::vector<std::string>& args);

const TCommand HelpCommand = {"help", RunHelp, "[BEFEHL]", "Hilfe anzeigen",
                              "Ohne BEFEHL: die Übersicht aller Befehle. Mit BEFEHL: Aufruf, Optionen\n"
                              "und Exit-Status dieses Befehls (ebenso: zelctl BEFEHL --help).\n"
                              "\n"
                              "  zelctl --version   Name und Version von zelctl"};

const TCommand* FindCommand(const std::string& name)
{
    const auto found = std::find_if(Commands.begin(), Commands.end(),
                                    [&name](const TCommand& command) { return name == command.Name; });
    return found == Commands.end() ? nullptr : &*found;
}

// Columns a UTF-8 text takes: one per character.
std::size_t Columns(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void PrintOverview(std::ostream& out)
{
    out << "zelctl - Begleitprogramm zu ZEL10PROG für Programm-Dateien (*.ZEL)\n"
        << "und ZEL-Steuerungen\n\n"
        << "Aufruf: zelctl BEFEHL [ARGUMENTE]\n\nBefehle:\n";
    for (const TCommand& command : Commands) {
        // A summary that does not fit beside its command goes below it.
        const std::string usage = std::string(command.Name) + " " + command.Synopsis;
        const std::size_t padding = std::max<std::size_t>(Columns(usage) + 2, 28) - Columns(usage);
        if (2 + Columns(usage) + padding + Columns(command.Summary) <= 80)
            out << "  " << usage << std::string(padding, ' ');
        else
            out << "  " << usage << "\n" << std::string(8, ' ');
        out << command.Summary << '\n';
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
    const TCommand* command = args[0] == HelpCommand.Name ? &HelpCommand : FindCommand(args[0]);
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

int RunWords(const std::vector<std::string>& words)
{
    if (words.empty()) {
        PrintOverview(std::cerr);
        return ExitUsage;
    }
    const std::string& name = words[0];
    const std::vector<std::string> args(words.begin() + 1, words.end());
    try {
        if (name == "help" || name == "--help" || name == "-h")
            return RunHelp(args);
        if (name == "--version") {
            std::cout << "zelctl " ZEL_VERSION "\n";
            return ExitOk;
        }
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

} // namespace

int main(int argc, char* argv[])
{
    InstallStopHandler();
    const int status = RunWords(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    EndByStopSignal();
    return status;
}
