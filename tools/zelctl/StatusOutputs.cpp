/*
 * Sends each status poll to the outputs the options choose: a JSON record, the live watch view or
 * plain text on stdout, plus a row in the recording file with its size line on stderr. The
 * constructor decodes the operand rows once and opens the recorder. After that the calls run
 * Begin, then Show or ShowGap for each poll, then End, with ShowIdentity and TakeKeys in between.
 * Each poll refreshes the shared rows in place, and the recorded values, the text and the JSON are
 * all read from them. A recording failure ends output through RecordingFailed, which stores the
 * exit status that Status returns.
 */
#include "tools/zelctl/StatusOutputs.h"

#include "tools/zelctl/CommandJson.h"
#include "tools/zelctl/Console.h"
#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/IdentityReport.h"
#include "tools/zelctl/LinkResultJson.h"
#include "tools/zelctl/RecordingStatus.h"
#include "tools/zelctl/StopSignal.h"
#include "tools/zelctl/WatchView.h"

#include <iostream>
#include <utility>

namespace {

// Names come kind by kind, row by row, the same order in which Show collects the raw values, so
// each recorded value lands under its own name.
std::vector<std::string> OperandNames(const TStatusReportRows& rows, const std::vector<TStatusKind>& kinds)
{
    std::vector<std::string> names;
    for (const TStatusKind kind : kinds)
        for (const TStatusRow& row : rows[kind])
            names.push_back(row.Name);
    return names;
}

// "Verbindung gestört um 10:00:01.250: <message> Neuer Versuch in 0,4 s."
std::string GapText(const std::string& timestamp, TResultCode code, std::chrono::milliseconds retryIn)
{
    // Keeps the 12 characters from position 11, the time of day after the date and its separator,
    // and falls back to the whole stamp when it is shorter than 23 characters.
    const std::string clock = timestamp.size() >= 23 ? timestamp.substr(11, 12) : timestamp;
    // Rounds to tenths of a second, half up: 350 ms gives (350 + 50) / 100 = 4, printed "0,4";
    // 1260 ms gives 13, printed "1,3".
    const auto tenths = (retryIn.count() + 50) / 100;
    return "Verbindung gestört um " + clock + ": " + LinkResultText(code) + " Neuer Versuch in " +
           std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " s.";
}

// A line of status --json before its outcome while watching or recording.
TJson StatusRecord(const char* record)
{
    return {{"command", "status"}, {"record", record}};
}

// With --json, each record is a line of its own while watching or
// recording; a single poll's members go into the command's object.
void ShowJson(const TStatusOptions& options, const TJson& record)
{
    TCommandJson* json = TCommandJson::Active();
    // While polling, or when no command object is active, each record is printed on a line of its
    // own; otherwise its members are merged into the active object, without its command and record
    // tags.
    if (options.Polls() || !json) {
        std::cout << JsonLine(record) << '\n';
        return;
    }
    for (const auto& [name, value] : record.items())
        if (name != "command" && name != "record")
            (*json)[name] = value;
}

} // namespace

TStatusOutputs::TStatusOutputs(const TStatusOptions& options, const TZELFile& document)
    : FOptions(options), FDocument(document), FRows(StatusReportRows(document, options.Kinds))
{
    // The recorder opens the file here, before any poll, so a file that cannot be used fails
    // before the controller is asked.
    if (options.RecordPath) {
        const std::vector<std::string> names = OperandNames(FRows, options.Kinds);
        FRecorder = std::make_unique<TStatusRecorder>(*options.RecordPath, names);
        for (const std::string& warning : FRecorder->Warnings())
            std::cerr << "zelctl: " << warning << '\n';
        FValues.reserve(names.size());
        // The size line is drawn on stderr only when nothing else owns the terminal: no watch
        // screen, no JSON, and stderr is a terminal.
        const bool sizeLine = !options.Watch && !options.Json && StderrIsTerminal();
        FRecordingStatus = std::make_unique<TRecordingStatus>(*options.RecordPath, sizeLine);
    }
    // Kept from poll to poll: only the values change.
    if (options.Json) {
        // Built once with placeholder identity and time and with the row names; each poll then
        // only overwrites these values.
        FPollJson = StatusRecord("poll");
        FPollJson.update({{"identity", nullptr}, {"time", ""}, {"kinds", StatusKindsJson(FRows, options.Kinds)}});
    }
}

TStatusOutputs::~TStatusOutputs() = default;

void TStatusOutputs::Begin(const TIdentityBlock& identity)
{
    FIdentity = identity;
    // std::exchange marks the outputs as begun and returns the old flag, so only the first call
    // creates the view or prints the identity; later calls after a gap only store the new
    // identity.
    if (std::exchange(FBegun, true))
        return;
    if (FOptions.Watch && !FOptions.Json)
        FView = std::make_unique<TWatchView>(std::cout, StdoutIsTerminal(), FRows, FOptions.Kinds);
    else if (!FOptions.Json && !FOptions.Watch && FOptions.RecordPath)
        PrintIdentity(std::cout, identity);
}

bool TStatusOutputs::Show(const TStatusBlock& block, TWallClock::time_point time)
{
    // The rows are updated in place before any output, so the recording, the JSON and the text all
    // show this block.
    UpdateStatusReport(FRows, FOptions.Kinds, block, FDocument);
    const std::string timestamp = IsoTimestamp(time);
    if (FRecorder) {
        // The buffer is reused from poll to poll; its capacity was reserved for one value per
        // operand name.
        FValues.clear();
        for (const TStatusKind kind : FOptions.Kinds)
            for (const TStatusRow& row : FRows[kind])
                FValues.push_back(row.Raw);
        try {
            FRecorder->Append(timestamp, FValues);
        } catch (const EStatusRecording& error) {
            // A row that cannot be written ends the outputs and makes the caller stop polling by
            // returning false.
            return RecordingFailed(error);
        }
        ShowRecordingSize();
    }
    if (FOptions.Json) {
        FPollJson["identity"] = IdentityJson(FIdentity);
        FPollJson["time"] = timestamp;
        UpdateStatusKindsJson(FPollJson["kinds"], FRows, FOptions.Kinds);
        ShowJson(FOptions, FPollJson);
    } else if (FView) {
        FView->Show(FIdentity, timestamp);
    } else if (!FOptions.RecordPath) {
        PrintIdentity(std::cout, FIdentity);
        PrintStatusRows(std::cout, FRows, FOptions.Kinds);
    }
    std::cout.flush();
    return true;
}

bool TStatusOutputs::ShowGap(TWallClock::time_point time, TResultCode code, std::chrono::milliseconds retryIn)
{
    const std::string timestamp = IsoTimestamp(time);
    // The gap row keeps the recording's time line continuous, so a reader can see where polls
    // failed.
    if (FRecorder) {
        try {
            FRecorder->AppendGap(timestamp);
        } catch (const EStatusRecording& error) {
            return RecordingFailed(error);
        }
        ShowRecordingSize();
    }
    const std::string line = GapText(timestamp, code, retryIn);
    if (FOptions.Json) {
        TJson gap = StatusRecord("gap");
        gap["time"] = timestamp;
        gap.update(LinkResultJson(code));
        gap["retry_ms"] = retryIn.count();
        ShowJson(FOptions, gap);
    } else if (FView) {
        FView->ShowGap(line);
    } else {
        PrintError(line);
    }
    std::cout.flush();
    return true;
}

void TStatusOutputs::End()
{
    // Dropping the view comes first, so whatever it does on destruction happens before the size
    // line is finished.
    FView.reset();
    if (FRecordingStatus)
        FRecordingStatus->Finish();
    std::cout.flush();
}

void TStatusOutputs::TakeKeys()
{
    // A false result from the view counts as a quit key and is handled like Ctrl+C.
    if (FView && !FView->TakeKeys())
        RequestStop();
}

void TStatusOutputs::ShowRecordingSize()
{
    // Called only after FRecorder was used, and FRecordingStatus is created together with it, so
    // it is never null here.
    const std::string note = FRecordingStatus->Update();
    if (FView)
        FView->SetStatus(note);
}

// On stderr, above the recording's size line.
void TStatusOutputs::PrintError(const std::string& line)
{
    if (FRecordingStatus)
        FRecordingStatus->PrintLine("zelctl: " + line);
    else
        std::cerr << "zelctl: " << line << '\n';
}

void TStatusOutputs::ShowIdentity(const TIdentityBlock& identity)
{
    // The view is dropped so that the identity goes to the normal screen and is not drawn over by
    // the live view.
    FView.reset();
    if (FOptions.Json) {
        TJson state = StatusRecord("state");
        state["identity"] = IdentityJson(identity);
        ShowJson(FOptions, state);
    } else {
        PrintIdentity(std::cout, identity);
    }
    std::cout.flush();
}

// The message on the normal screen, below the size line; polling ends.
bool TStatusOutputs::RecordingFailed(const EStatusRecording& error)
{
    // End runs first so the view and the size line are gone before the message goes to stderr.
    End();
    FStatus = ReportRecordingError(error);
    return false;
}

int ReportRecordingError(const EStatusRecording& error)
{
    std::cerr << "zelctl: " << error.Message() << '\n';
    // A nonzero error code from the file system maps to the I/O exit status; zero means the file
    // was readable but not a recording.
    return error.ErrorCode() != 0 ? ExitIOError : ExitDataError;
}
