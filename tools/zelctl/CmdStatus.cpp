#include "Commands.h"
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
        return ReportSettingsError(error);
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

// A stop signal is how watching ends: true once one has come (it is taken).
class TWatchStop {
public:
    explicit TWatchStop(bool watch) : FWatch(watch) {}
    bool operator()()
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

    // The failure of the transaction a stop signal interrupted is not
    // reported, and zelctl ends with success.
    TWatchStop stopped(watch);
    connection.UI().LinkResultSilenced = [&stopped] { return stopped(); };
    connection.UI().OnStatus = [&printer, watch](const TIdentityBlock& identity, const TStatusFetch& fetch) {
        PrintStatusBlocks(printer, watch, identity, fetch);
    };
    const TCommandResult result = ShowControllerStatus(connection.Environment());
    if (stopped() && result.Outcome == TCommandOutcome::LinkFailed)
        return ExitOk;
    return connection.ExitStatus(result);
}

const TCommand StatusCommand = {
    "status", RunStatus, "[--file DATEI] [--watch] [--json] [VERBINDUNG]",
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
    "\n" CONNECTION_HELP "\n"
    "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
    "stderr), 9 die Steuerung meldet einen besonderen Zustand."};
