#include "Commands.h"
#include "ExitCodes.h"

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
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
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

} // namespace

const TCommand HelpCommand = {"help", RunHelp, "[BEFEHL]", "Hilfe anzeigen",
                              "Ohne BEFEHL: die Übersicht aller Befehle. Mit BEFEHL: Aufruf, Optionen\n"
                              "und Exit-Status dieses Befehls (ebenso: zelctl BEFEHL --help).\n"
                              "\n"
                              "  zelctl --version   Name und Version von zelctl"};

const TCommand* FindCommand(const std::string& name)
{
    const auto found = std::find_if(Commands.begin(), Commands.end(),
                                    [&name](const TCommand* command) { return name == command->Name; });
    return found == Commands.end() ? nullptr : *found;
}

void PrintOverview(std::ostream& out)
{
    out << "zelctl - Begleitprogramm zu ZEL10PROG für Programm-Dateien (*.ZEL)\n"
        << "und ZEL-Steuerungen\n\n"
        << "Aufruf: zelctl BEFEHL [ARGUMENTE]\n\nBefehle:\n";
    for (const TCommand* command : Commands) {
        // A summary that does not fit beside its command goes below it.
        const std::string usage = std::string(command->Name) + " " + command->Synopsis;
        const std::size_t padding = std::max<std::size_t>(Columns(usage) + 2, 28) - Columns(usage);
        if (2 + Columns(usage) + padding + Columns(command->Summary) <= 80)
            out << "  " << usage << std::string(padding, ' ');
        else
            out << "  " << usage << "\n" << std::string(8, ' ');
        out << command->Summary << '\n';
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
