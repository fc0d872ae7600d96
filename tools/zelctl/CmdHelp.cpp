/*
 * Provides the command table and the help output: the overview listing each command beside its
 * summary, one command's help page, and the help command that chooses between them. FindCommand
 * looks names up in the fixed table, which does not contain help itself, so RunHelp checks for
 * "help" first. UsageError prints to stderr and returns the usage exit status for callers that
 * report a wrong call.
 */
#include "support/Installation.h"
#include "tools/zelctl/Commands.h"
#include "tools/zelctl/ExitCodes.h"

#include <algorithm>
#include <array>
#include <iostream>

namespace {

// Every command of zelctl, in the order the overview lists them.
const std::array<const TCommand*, 13> Commands = {
    &NewCommand,    &ShowCommand,   &CheckCommand, &DiffCommand,   &PortsCommand, &InfoCommand, &DumpCommand,
    &LoadCommand,   &BackupCommand, &VerifyCommand, &InitCommand,  &StatusCommand, &PlotCommand};

// Columns a UTF-8 text takes: one per character.
std::size_t Columns(const std::string& text)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). For example, "Übersicht"
    // with its two-byte Ü counts 9 columns, not 10.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// What zelctl --help says after the overview; also the sections of the
// manual page with these headings. A wrong call shows the overview alone.
const char* const OverviewSections =
    "Optionen:\n"
    "  --help, -h     diese Übersicht; nach einem BEFEHL dessen Hilfe\n"
    "  --version      Name und Version von zelctl\n"
    "\n"
    "Exit-Status:\n"
    "  0              Erfolg\n"
    "  1..8           der Ergebniscode der Verbindung (1 Öffnen, 2 Schließen,\n"
    "                 3 Empfangen, 4 Senden gescheitert, 5 die ZEL ist nicht\n"
    "                 bereit, 6 Kommunikationsfehler, 7 Zugriff verweigert,\n"
    "                 8 interner Fehler); bei diff: 1 verschieden, 2 nicht lesbar\n"
    "  9              die Steuerung meldet einen besonderen Zustand\n"
    "  10             Vergleich negativ (verify, dump --verify)\n"
    "  64             falscher Aufruf\n"
    "  65             keine gültige Programm-Datei oder Aufzeichnung (CSV)\n"
    "  66             Datei nicht vorhanden oder nicht lesbar\n"
    "  70             unerwarteter interner Fehler\n"
    "  73             Datei oder Link nicht anlegbar oder schon vorhanden\n"
    "  74             Lese- oder Schreibfehler\n"
    "  78             die Einstellungsdatei ist fehlerhaft\n"
    "  128 + Signal   nach SIGINT (130), SIGTERM (143), SIGHUP (129), SIGPIPE (141)\n"
    "Welche davon ein Befehl kennt, sagt seine Hilfe.\n"
    "\n"
    "Dateien:\n"
    "  ZEL9PROG.INI   die Einstellungen von ZEL10PROG im Einstellungsordner: neben\n"
    "                 zelctl, wenn dessen Ordner beschreibbar ist oder ZEL9PROG.INI\n"
    "                 enthält, sonst $XDG_CONFIG_HOME/zel10prog/ (zelctl ports nennt\n"
    "                 ihn); new und init bauen das Programm aus ihren Texten\n"
    "  ports/COMn     im Einstellungsordner: symbolischer Link auf das Gerät von COMn\n"
    "                 (zelctl ports link), ohne ihn /dev/ttyS<n-1>\n"
    "  *.ZEL          Programm-Dateien (8192 Bytes Abbild und die Texte)\n"
    "  /run/lock/LCK..GERÄT\n"
    "                 UUCP-Sperrdatei: ein so gesperrtes Gerät gilt als belegt\n"
    "  /usr/share/zel10prog/schema/BEFEHL.schema.json\n"
    "                 JSON-Schema der Ausgabe von BEFEHL --json\n"
    "\n"
    "Umgebung:\n"
    INSTALLATION_ENVIRONMENT_HELP
    "\n"
    "Beispiele:\n"
    "  zelctl ports --probe\n"
    "                 an welcher Schnittstelle eine Steuerung antwortet\n"
    "  zelctl ports link 1 /dev/ttyUSB0\n"
    "                 COM1 ist nun der USB-Adapter\n"
    "  zelctl load Anlage.ZEL --port 1\n"
    "                 das Programm der Steuerung an COM1 in Anlage.ZEL sichern\n"
    "  zelctl verify Anlage.ZEL --detail\n"
    "                 die Steuerung mit Anlage.ZEL vergleichen\n"
    "  zelctl status --record Lauf.csv --interval 100\n"
    "                 den Zustand aufzeichnen, bis Strg+C\n"
    "  zelctl plot Lauf.csv -o Lauf.png\n"
    "                 die Aufzeichnung als Bild\n";

// With no argument it prints the overview plus the extra sections; with one name, that command's
// help; any other input is a usage error.
int RunHelp(const std::vector<std::string>& args)
{
    if (args.empty()) {
        PrintOverview(std::cout);
        std::cout << '\n' << OverviewSections;
        return ExitOk;
    }
    // help is not in Commands, so it is matched by name before the table lookup; this is what
    // makes "zelctl help help" work.
    const TCommand* command = args[0] == HelpCommand.Name ? &HelpCommand : FindCommand(args[0]);
    // An unknown name is reported even when more arguments follow; only a known command with extra
    // arguments gets the too-many message.
    if (!command || args.size() > 1)
        return UsageError(command ? "Zu viele Argumente." : "Unbekannter Befehl: " + args[0]);
    PrintCommandHelp(*command);
    return ExitOk;
}

} // namespace

const TCommand HelpCommand = {"help", RunHelp, "[BEFEHL]", "Hilfe anzeigen",
                              "Ohne BEFEHL: die Übersicht aller Befehle. Mit BEFEHL: Aufruf, Optionen\n"
                              "und Exit-Status dieses Befehls (ebenso: zelctl BEFEHL --help).\n"
                              "\n"
                              "  zelctl --version   Name und Version von zelctl"};

const TCommand* FindCommand(const std::string& name)
{
    // A linear search over the table; it returns null for an unknown name, including "help".
    const auto found = std::find_if(Commands.begin(), Commands.end(),
                                    [&name](const TCommand* command) { return name == command->Name; });
    return found == Commands.end() ? nullptr : *found;
}

void PrintOverview(std::ostream& out)
{
    out << "zelctl - Begleitprogramm zu ZEL10PROG für Programm-Dateien (*.ZEL)\n"
        << "und ZEL-Steuerungen\n\n"
        << "Aufruf: zelctl BEFEHL [ARGUMENTE]\n\n"
        << "new, show, check und diff arbeiten mit Programm-Dateien; die übrigen Befehle\n"
        << "sprechen wie ZEL10PROG über eine serielle Schnittstelle (COMn) oder einen\n"
        << "Netzwerkport mit der Steuerung.\n\nBefehle:\n";
    for (const TCommand* command : Commands) {
        // A summary that does not fit beside its command goes below it.
        const std::string usage = std::string(command->Name) + " " + command->Synopsis;
        // The summary starts at column 30 (an indent of 2 plus at least 28), or two columns after
        // a longer usage. A 20-column usage gets padding 8; a 30-column usage gets padding 2.
        const std::size_t padding = std::max<std::size_t>(Columns(usage) + 2, 28) - Columns(usage);
        // When indent, usage, padding and summary exceed 80 columns, the summary goes on its own
        // line, indented by 8.
        if (2 + Columns(usage) + padding + Columns(command->Summary) <= 80)
            out << "  " << usage << std::string(padding, ' ');
        else
            out << "  " << usage << "\n" << std::string(8, ' ');
        out << command->Summary << '\n';
    }
    out << "\nHilfe zu einem Befehl: zelctl help BEFEHL oder zelctl BEFEHL --help\n";
}

void PrintCommandHelp(const TCommand& command)
{
    // The help page goes to stdout, whereas UsageError writes to stderr.
    std::cout << "Aufruf: zelctl " << command.Name << ' ' << command.Synopsis << "\n\n" << command.Help << '\n';
}

int UsageError(const std::string& message)
{
    std::cerr << "zelctl: " << message << '\n';
    return ExitUsage;
}
