/*
 * Entry point of zelctl: it turns the command-line words into help, the version or a named
 * command, and that command's result into the exit status. A command runs inside two layers of
 * handlers. Usage and settings errors become ExitUsage and ExitConfig and are reported under the
 * command's name, with the synopsis for usage errors. Any other exception becomes ExitSoftware.
 * With --json, the command's object is printed on stdout whatever the outcome, including a stop
 * signal's message. The console and the stop handler are set up before any command runs.
 */
#include "tools/zelctl/Arguments.h"
#include "tools/zelctl/CommandJson.h"
#include "tools/zelctl/Commands.h"
#include "tools/zelctl/CommandSettings.h"
#include "tools/zelctl/Console.h"
#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/StopSignal.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <new>
#include <string_view>

namespace {

bool AsksForHelp(const std::vector<std::string>& args)
{
    // Only words before a "--" count, so a "--help" after it reaches the command as an operand.
    const auto end = std::find(args.begin(), args.end(), "--");
    return std::find_if(args.begin(), end, [](const std::string& arg) { return arg == "--help" || arg == "-h"; }) !=
           end;
}

// run's exit status; an internal error is reported here.
int RunCatching(const std::function<int()>& run)
{
    try {
        return run();
    } catch (const std::bad_alloc&) {
        std::cerr << "zelctl: Nicht genügend Speicher.\n";
    } catch (const std::exception& error) {
        std::cerr << "zelctl: " << error.what() << '\n';
    }
    // Reached only after a caught exception.
    return ExitSoftware;
}

// The command's own exit status; a wrong command line, unusable settings or
// an internal error are reported here.
int RunGuarded(const TCommand& command, const std::vector<std::string>& args)
{
    // The inner handlers take the command's own error types; anything else falls through to
    // RunCatching's handlers.
    return RunCatching([&command, &args] {
        try {
            return command.Run(args);
        } catch (const EUsage& error) {
            std::cerr << "zelctl " << command.Name << ": " << error.Message() << '\n'
                      << "Aufruf: zelctl " << command.Name << ' ' << command.Synopsis << '\n';
            return ExitUsage;
        } catch (const EUnsoundSettings& error) {
            std::cerr << "zelctl " << command.Name << ": " << error.Message() << '\n';
            return ExitConfig;
        }
    });
}

// A command that takes --json and has it before any "--".
bool WantsJson(const TCommand& command, const std::vector<std::string>& args)
{
    const auto end = std::find(args.begin(), args.end(), "--");
    // A command accepts --json only when its synopsis lists "[--json]"; for any other command the
    // word is passed on as an argument.
    return std::string_view(command.Synopsis).find("[--json]") != std::string_view::npos &&
           std::find(args.begin(), end, "--json") != end;
}

// With --json, whichever way the command ends, its object is printed.
int RunCommand(const TCommand& command, const std::vector<std::string>& args)
{
    if (AsksForHelp(args)) {
        PrintCommandHelp(command);
        return ExitOk;
    }
    if (!WantsJson(command, args))
        return RunGuarded(command, args);
    TCommandJson json(command.Name);
    // The stop check comes after the run, so an interrupted command still prints its JSON object,
    // carrying the status ExitStatusAfterStop gives and the stop message.
    const int status = ExitStatusAfterStop(RunGuarded(command, args));
    if (const std::string stopped = StopText(); !stopped.empty())
        json.AddMessage(stopped);
    json.Print(std::cout, status);
    return status;
}

int RunWords(const std::vector<std::string>& words)
{
    if (words.empty()) {
        PrintOverview(std::cerr);
        return ExitUsage;
    }
    const std::string& name = words[0];
    const std::vector<std::string> args(words.begin() + 1, words.end());
    return RunCatching([&name, &args] {
        // Help is reached the same way whether it is named as a command or given as an option.
        if (name == HelpCommand.Name || name == "--help" || name == "-h")
            return HelpCommand.Run(args);
        if (name == "--version") {
            std::cout << "zelctl " ZEL_VERSION "\n";
            return ExitOk;
        }
        if (const TCommand* command = FindCommand(name))
            return RunCommand(*command, args);
        return UsageError("Unbekannter Befehl: " + name + " (Übersicht: zelctl --help)");
    });
}

} // namespace

int main(int argc, char* argv[])
{
    PrepareConsole();
    InstallStopHandler();
    // Any stop text is reported on stderr only after the whole run, once ExitStatusAfterStop has
    // seen the status.
    const int status = ExitStatusAfterStop(RunWords(CommandLineWords(argc, argv)));
    if (const std::string stopped = StopText(); !stopped.empty())
        std::cerr << "zelctl: " << stopped << '\n';
    std::cout.flush();
    return status;
}
