#include "document/DefaultProgram.h"
#include "polling/PollBackoff.h"
#include "tools/zelctl/CommandJson.h"
#include "tools/zelctl/Commands.h"
#include "tools/zelctl/ControllerConnection.h"
#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/KindsOption.h"
#include "tools/zelctl/ProgramFile.h"
#include "tools/zelctl/StatusOutputs.h"
#include "tools/zelctl/StopSignal.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

using TSteadyClock = std::chrono::steady_clock;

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

TStatusOptions StatusOptions(const TArguments& arguments)
{
    TStatusOptions options;
    options.Json = arguments.Has("--json");
    options.Watch = arguments.Has("--watch");
    options.RecordPath = arguments.Value("--record");
    if (options.RecordPath && options.RecordPath->empty())
        throw EUsage("Die Option --record erwartet einen Dateinamen.");
    options.IntervalMs = arguments.IntegerValue("--interval").value_or(0);
    if (options.IntervalMs < 0)
        throw EUsage("Das Intervall (--interval) darf nicht negativ sein.");
    options.Kinds = KindsOption(arguments);
    options.MaxFailures = arguments.IntegerValue("--max-failures");
    if (options.MaxFailures && (*options.MaxFailures < 1 || !options.Polls()))
        throw EUsage("--max-failures N gilt mit --watch oder --record, mit N ab 1.");
    return options;
}

// Waits until due, in short steps that take the keys typed meanwhile, so
// that a stop signal or a key ends the wait soon; false when a stop has come.
bool WaitUntil(TSteadyClock::time_point due, TStatusOutputs& outputs)
{
    for (;;) {
        outputs.TakeKeys();
        if (StopSignal() != 0)
            return false;
        const auto now = TSteadyClock::now();
        if (now >= due)
            return true;
        std::this_thread::sleep_for(std::min<TSteadyClock::duration>(due - now, std::chrono::milliseconds(20)));
    }
}

// Shows each status block that fetch gives; polling goes on until a stop
// signal has come, a fetch has failed or a row could not be recorded. With an
// interval, the answer to the request kept on the line is as old as the wait
// and is dropped for a fresh one. Each poll shown ends a run of failures.
void PollStatus(const TStatusOptions& options, TStatusOutputs& outputs, const TStatusFetch& fetch,
                TPollBackoff& backoff)
{
    const auto interval = std::chrono::milliseconds(options.IntervalMs);
    TStatusBlock block {};
    auto due = TSteadyClock::now();
    for (int64_t polls = 0;; ++polls) {
        if (interval.count() > 0 && polls > 0 && !(WaitUntil(due, outputs) && fetch(block)))
            break;
        if (!fetch(block) || !outputs.Show(block, TWallClock::now()))
            break;
        backoff.Succeeded();
        outputs.TakeKeys();
        if (!options.Polls() || StopSignal() != 0)
            break;
        due = std::max(due + interval, TSteadyClock::now());
    }
}

// A stop signal is how polling ends: true once one has come (it is taken).
class TWatchStop {
public:
    explicit TWatchStop(bool polls) : FPolls(polls) {}
    bool operator()()
    {
        FStopped = FStopped || (FPolls && TakeStopSignal() != 0);
        return FStopped;
    }

private:
    bool FPolls;
    bool FStopped = false;
};

// Watching and recording go on over failed polls: each failure is a gap, and
// the link is opened anew after the back-off. They end when stopped, or with
// the link's failure reported after --max-failures failures in a row.
class TWatchRetry {
public:
    TWatchRetry(const TStatusOptions& options, TStatusOutputs& outputs) : FOptions(options), FOutputs(outputs) {}

    // ShowLinkResult's hook: true when the failure became a gap.
    bool TakeFailure(TResultCode code)
    {
        FRetrying = FOptions.Polls() &&
                    (!FOptions.MaxFailures || Backoff.Failures() + 1 < *FOptions.MaxFailures);
        if (FRetrying) {
            FWait = Backoff.Failed();
            FRetrying = FOutputs.ShowGap(TWallClock::now(), code, FWait);
        }
        // The link's message then goes to the normal screen.
        if (!FRetrying)
            FOutputs.End();
        return FRetrying;
    }
    // After a command that ended: waits out the back-off of a gap; false when
    // there is none to retry or a stop signal has come meanwhile.
    bool Retry()
    {
        return std::exchange(FRetrying, false) && WaitUntil(TSteadyClock::now() + FWait, FOutputs);
    }

    TPollBackoff Backoff;

private:
    const TStatusOptions& FOptions;
    TStatusOutputs& FOutputs;
    bool FRetrying = false;
    std::chrono::milliseconds FWait {0};
};

} // namespace

// The controller's identity and state, then every operand kind decoded as
// the status window shows it; --watch and --record poll until interrupted.
int RunStatus(const std::vector<std::string>& args)
{
    const TArguments arguments(args,
                               ControllerOptions({{"--file", true},
                                                  {"--watch", false},
                                                  {"--json", false},
                                                  {"--record", true},
                                                  {"--interval", true},
                                                  {"--max-failures", true},
                                                  {"--kinds", true}}),
                               0, 0);
    const TStatusOptions options = StatusOptions(arguments);
    TControllerConnection connection(arguments);
    TZELFile document;
    if (const int status = StatusDocument(arguments, connection, document); status != ExitOk)
        return status;
    std::unique_ptr<TStatusOutputs> outputs;
    try {
        outputs = std::make_unique<TStatusOutputs>(options, document);
    } catch (const EStatusRecording& error) {
        return ReportRecordingError(error);
    }

    // The failure of the transaction a stop signal interrupted is not
    // reported, and zelctl ends with success.
    TWatchStop stopped(options.Polls());
    TWatchRetry retry(options, *outputs);
    connection.UI().LinkResultTaken = [&stopped, &retry](TResultCode code) {
        return stopped() || retry.TakeFailure(code);
    };
    connection.UI().OnStatus = [&options, &outputs, &retry](const TIdentityBlock& identity,
                                                            const TStatusFetch& fetch) {
        if (!fetch) {
            outputs->ShowIdentity(identity);
            return;
        }
        outputs->Begin(identity);
        PollStatus(options, *outputs, fetch, retry.Backoff);
    };
    TCommandResult result = ShowControllerStatus(connection.Environment());
    while (outputs->Status() == ExitOk && !stopped() && retry.Retry())
        result = ShowControllerStatus(connection.Environment());
    outputs->End();
    if (outputs->Status() != ExitOk)
        return outputs->Status();
    if (stopped())
        return ExitOk;
    return connection.ExitStatus(result);
}

const TCommand StatusCommand = {
    "status", RunStatus,
    "[--watch] [--json] [--record CSV] [OPTIONEN] [VERBINDUNG]",
    "Zustand der Ein- und Ausgänge usw. anzeigen (STATUS)",
    "Zeigt Kennung und Zustand der Steuerung und danach jede Operandenart so, wie das\n"
    "Statusfenster sie zeigt: Namen, ein/aus und Werte. Anzahl der Ein- und Ausgänge,\n"
    "Format der Konstanten, Wochentagstext und Uhrfunktion stammen aus DATEI, sonst\n"
    "aus dem Standardprogramm.\n"
    "\n"
    "  --file DATEI    Programm-Datei für die Darstellung\n"
    "  --watch         immer wieder abfragen und an derselben Stelle neu zeigen, bis\n"
    "                  q, Q, Esc oder Strg+C; die Operandenarten nebeneinander, so\n"
    "                  viele das Terminal fasst. Strg+L zeichnet alles neu, ebenso\n"
    "                  eine neue Größe des Terminals\n"
    "  --json          das Ergebnis als ein JSON-Objekt in einer Zeile, auch bei\n"
    "                  einem Fehler: Befehl, Exit-Status, Meldungen, Kennung,\n"
    "                  Zeitstempel (ISO 8601 mit Millisekunden), je Operand Text,\n"
    "                  Rohwert und Einheit; mit --watch oder --record davor eine\n"
    "                  Zeile je Abfrage (\"record\": \"poll\") und je Lücke\n"
    "                  (\"gap\"). Schema:\n"
    "                  " ZEL_JSON_SCHEMA_FOLDER "/status.schema.json\n"
    "  --record CSV    bis Strg+C je Abfrage eine Zeile an CSV anhängen: Zeitstempel\n"
    "                  und der Rohwert jedes gewählten Operanden, sofort geschrieben.\n"
    "                  Beim Start nennt eine Zeile auf stderr den vollen Pfad; die\n"
    "                  Größe der Datei steht im Terminal mit --watch oben rechts,\n"
    "                  sonst in einer laufend erneuerten Zeile auf stderr\n"
    "  --interval MS   höchstens eine Abfrage je MS Millisekunden (Standard: so\n"
    "                  schnell die Steuerung antwortet)\n"
    "  --max-failures N  mit --watch oder --record: nach N fehlgeschlagenen\n"
    "                  Abfragen in Folge enden (Standard: nie). Jede fehlgeschlagene\n"
    "                  Abfrage ist eine Lücke (in CSV eine Zeile mit Zeitstempel und\n"
    "                  leeren Werten); der Port wird nach 0,1 s, 0,2 s, ... bis 5 s\n"
    "                  neu geöffnet\n"
    KINDS_HELP
    "\n" CONNECTION_HELP "\n"
    "Exit-Status: 0 Erfolg (--watch und --record: auch durch q, Esc oder ein\n"
    "Signal beendet), 1..8 der Ergebniscode der Verbindung (Meldung auf stderr;\n"
    "mit --watch oder --record nach --max-failures), 9 die Steuerung meldet einen\n"
    "besonderen Zustand, 65 CSV ist keine passende Aufzeichnung, 74 CSV nicht\n"
    "schreibbar (auch: ein Verweis ins Leere)."};
