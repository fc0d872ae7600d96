#pragma once

#include "polling/StatusRecording.h"
#include "status/StatusTimestamp.h"
#include "tools/zelctl/Json.h"
#include "tools/zelctl/StatusReport.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// How status shows its polls, from its command line.
struct TStatusOptions {
    bool Json = false;
    bool Watch = false;
    std::optional<std::string> RecordPath;
    int32_t IntervalMs = 0; // 0: as fast as the controller answers
    std::vector<TStatusKind> Kinds = AllStatusKinds();
    // Failed polls in a row after which watching ends; none: never.
    std::optional<int32_t> MaxFailures;

    // Polling goes on until a stop signal when watching or recording.
    bool Polls() const { return Watch || RecordPath.has_value(); }
};

class TRecordingStatus;
class TWatchView;

// Where each poll goes: the text or JSON report on stdout (or the live view
// of --watch) and the recording of --record. The recording file is opened at
// construction, before the controller is asked anything.
class TStatusOutputs {
public:
    TStatusOutputs(const TStatusOptions& options, const TZELFile& document);
    ~TStatusOutputs();
    TStatusOutputs(const TStatusOutputs&) = delete;
    TStatusOutputs& operator=(const TStatusOutputs&) = delete;

    // Polling starts (again, after a gap) with this controller's identity.
    void Begin(const TIdentityBlock& identity);
    // One poll's block, read at time; false when its row could not be
    // recorded (reported on stderr), which ends polling.
    bool Show(const TStatusBlock& block, TWallClock::time_point time);
    // A failed poll at time: a gap row in the recording and a line (on the
    // watch screen, as JSON, or on stderr) with the link's message and when
    // the link is tried again; false as Show.
    bool ShowGap(TWallClock::time_point time, TResultCode code, std::chrono::milliseconds retryIn);
    void End();
    // The identity alone: the controller reports a special state.
    void ShowIdentity(const TIdentityBlock& identity);
    // Between polls and while waiting: the keys typed on the watch screen,
    // which may redraw it; q, Q and Escape ask to stop (RequestStop).
    void TakeKeys();

    // ExitOk, or the exit status of a recording that failed.
    int Status() const { return FStatus; }

private:
    void ShowRecordingSize();
    void PrintError(const std::string& line);
    bool RecordingFailed(const EStatusRecording& error);

    const TStatusOptions& FOptions;
    const TZELFile& FDocument;
    TStatusReportRows FRows;
    TJson FPollJson; // with --json
    TIdentityBlock FIdentity {};
    std::unique_ptr<TStatusRecorder> FRecorder;
    std::unique_ptr<TRecordingStatus> FRecordingStatus;
    std::vector<uint16_t> FValues;
    std::unique_ptr<TWatchView> FView;
    int FStatus = 0;
    bool FBegun = false;
};

// A failed recording file: its message on stderr; returns 65 for a file that
// is not a recording, 74 for one that cannot be read or written.
int ReportRecordingError(const EStatusRecording& error);
