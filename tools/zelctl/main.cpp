#include "Arguments.h"
#include "Commands.h"
#include "ExitCodes.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <new>

namespace {

// Every command of zelctl, in the order the overview lists them.
const std::array<TCommand, 4> Commands = {{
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
}};

const TCommand* FindCommand(const std::string& name)
{
    const auto found = std::find_if(Commands.begin(), Commands.end(),
                                    [&name](const TCommand& command) { return name == command.Name; });
    return found == Commands.end() ? nullptr : &*found;
}

void PrintOverview(std::ostream& out)
{
    out << "zelctl - Begleitprogramm zu ZEL10PROG für Programm-Dateien (*.ZEL)\n\n"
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
