#include "Commands.h"
#include "ConsoleCommandUI.h"
#include "ControllerConnection.h"
#include "DefaultProgram.h"
#include "ExitCodes.h"
#include "IdentityReport.h"
#include "ProgramFile.h"
#include "StatusReport.h"
#include "StopSignal.h"

#include <iostream>
#include <unistd.h>

namespace {

// The document whose counts and formats decode the block: --file, else the
// default program of this installation.
int StatusDocument(const TArguments& arguments, const TControllerConnection& connection, TZELFile& document)
{
    if (const auto fileName = arguments.Value("--file"))
        return LoadProgramFile(document, *fileName);
    try {
        BuildDefaultProgram(document, connection.Settings(), connection.PortNumber(), ReadPcClock());
    } catch (const EZELFile& error) {
        std::cerr << SettingsFileName() << ": " << error.Message() << '\n';
        return ExitConfig;
    }
    return ExitOk;
}

class TStatusPrinter {
public:
    TStatusPrinter(const TArguments& arguments, const TZELFile& document)
        : FJson(arguments.Has("--json")), FInPlace(arguments.Has("--watch") && isatty(STDOUT_FILENO) == 1),
          FDocument(document)
    {
    }

    // One snapshot; JSON as one line per snapshot, text redrawn from the top
    // of the terminal when watching one.
    void Print(const TIdentityBlock& identity, const TStatusBlock* block) const
    {
        if (FJson) {
            std::cout << '{' << IdentityJsonMembers(identity);
            if (block)
                std::cout << ", " << StatusJsonMember(*block, FDocument);
            std::cout << "}\n";
        } else {
            if (FInPlace)
                std::cout << "\x1b[H\x1b[2J";
            PrintIdentity(std::cout, identity);
            if (block)
                PrintStatusRows(std::cout, *block, FDocument);
        }
        std::cout.flush();
    }

private:
    bool FJson;
    bool FInPlace;
    const TZELFile& FDocument;
};

// Prints the identity and each status block that fetch gives; watching goes
// on until a stop signal has come.
void PrintStatusBlocks(const TStatusPrinter& printer, bool watch, const TIdentityBlock& identity,
                       const TStatusFetch& fetch)
{
    if (!fetch) {
        printer.Print(identity, nullptr);
        return;
    }
    TStatusBlock block {};
    while (fetch(block)) {
        printer.Print(identity, &block);
        if (!watch || StopSignal() != 0)
            break;
    }
}

// A stop signal is how watching ends: the failure of the transaction it
// interrupted is not reported, and zelctl ends with success.
class TStatusConsoleUI : public TConsoleCommandUI {
public:
    TStatusConsoleUI(TControllerConnection& connection, bool watch)
        : TConsoleCommandUI(connection.Link(), connection.ShowsProgress()), FWatch(watch)
    {
    }

    void ShowLinkResult(TResultCode code, const std::string& detail) override
    {
        if (!Stopped())
            TConsoleCommandUI::ShowLinkResult(code, detail);
    }
    // True once a stop signal has ended watching; the signal is taken.
    bool Stopped()
    {
        FStopped = FStopped || (FWatch && TakeStopSignal() != 0);
        return FStopped;
    }

private:
    bool FWatch;
    bool FStopped = false;
};

} // namespace

// The controller's identity and state, then every operand kind decoded as
// the status window shows it; --watch polls until interrupted.
int RunStatus(const std::vector<std::string>& args)
{
    const TArguments arguments(args, ControllerOptions({{"--file", true}, {"--watch", false}, {"--json", false}}), 0,
                               0);
    TControllerConnection connection(arguments);
    TZELFile document;
    if (const int status = StatusDocument(arguments, connection, document); status != ExitOk)
        return status;
    const TStatusPrinter printer(arguments, document);
    const bool watch = arguments.Has("--watch");

    TStatusConsoleUI ui(connection, watch);
    ui.OnStatus = [&printer, watch](const TIdentityBlock& identity, const TStatusFetch& fetch) {
        PrintStatusBlocks(printer, watch, identity, fetch);
    };
    TCommandEnvironment env {connection.Link(), ui, connection.Settings(), connection.PortNumber()};
    const TCommandResult result = ShowControllerStatus(env);
    if (ui.Stopped() && result.Outcome == TCommandOutcome::LinkFailed)
        return ExitOk;
    return ui.ExitStatus(result);
}
