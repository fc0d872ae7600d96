#pragma once

#include "support/Exception.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A status recording is a CSV file: the header "timestamp" followed by the
// operand names ("I01", "C16", "KT16", ...), then one row per poll: its ISO
// 8601 timestamp and each operand's raw value (0 or 1 for a state, 0..65535
// for a word), comma-separated, each line ended by a line feed. A row with
// the timestamp and every value empty marks a gap: the poll failed then.

// A file that is not a recording, or one that cannot be read or written;
// the message names the file and, where it applies, the line. The system's
// error number when the file could not be read or written, else 0.
class EStatusRecording : public Exception {
public:
    explicit EStatusRecording(std::string message, int errorCode = 0)
        : Exception(std::move(message)), FErrorCode(errorCode)
    {
    }
    int ErrorCode() const noexcept { return FErrorCode; }

private:
    int FErrorCode;
};

// Appends rows to a recording, each written through to the system at once so
// that a pulled cable or an interrupted program loses nothing. A new or empty
// file gets the header; an existing one must be a recording of the same
// operands, and a half-written last row (from a recording that was
// interrupted) is cut off with a warning. A file that does not exist is
// created; a symbolic link that leads nowhere, a FIFO or a device is refused
// (OpenRecordingFile). Raises EStatusRecording.
class TStatusRecorder {
public:
    TStatusRecorder(const std::string& path, const std::vector<std::string>& names);
    ~TStatusRecorder();
    TStatusRecorder(const TStatusRecorder&) = delete;
    TStatusRecorder& operator=(const TStatusRecorder&) = delete;

    // One row; values in the order of the names.
    void Append(const std::string& timestamp, const std::vector<uint16_t>& values);
    // A gap: the poll at timestamp failed.
    void AppendGap(const std::string& timestamp);
    const std::vector<std::string>& Warnings() const { return FWarnings; }

private:
    void Prepare(const std::vector<std::string>& names);
    void Write(const std::string& text);

    std::string FPath;
    std::size_t FColumns;
    std::FILE* FFile = nullptr;
    std::string FRow;
    std::vector<std::string> FWarnings;
};

// What a recording holds of the operands chosen.
struct TStatusRecording {
    std::vector<std::string> Names;
    std::vector<int64_t> TimesMs;               // per row: milliseconds since 1970-01-01T00:00Z
    std::vector<std::vector<uint16_t>> Values;  // per chosen operand: one value per row
    std::vector<int64_t> GapTimesMs;            // the gap rows' times, which hold no values
    std::vector<std::string> Warnings;          // a half-written last row that was skipped
};

// What reading a recording may take, so that a file that is none (a device
// that never ends a line, a file that grows without end) is refused soon.
struct TRecordingReadLimits {
    std::size_t MaxLineBytes = std::size_t {1} << 20;
    std::uintmax_t MaxFileBytes = std::uintmax_t {1} << 32;
    // Asked between pieces of the file; true ends reading (the user stopped).
    std::function<bool()> Stopped;
};

// One row of a recording: its time and the values of the operands kept, in
// their order; a gap row holds no values (Values keeps the last row's).
struct TStatusRecordingRow {
    int64_t TimeMs = 0;
    bool Gap = false;
    std::vector<uint16_t> Values;
};

class TRecordingLineReader;

// Reads a recording row by row, so that its length costs no memory. Only a
// regular file is read (a FIFO or a device is refused without waiting). A
// wrong header, a row with another number of fields, a timestamp or a value
// that cannot be read, a line or a file beyond the limits and a stop raise
// EStatusRecording naming the file (and the line); a last row without its
// line end is skipped with a warning.
class TStatusRecordingReader {
public:
    TStatusRecordingReader(const std::string& path, const std::function<bool(const std::string&)>& keep,
                           const TRecordingReadLimits& limits = {});
    ~TStatusRecordingReader();
    TStatusRecordingReader(const TStatusRecordingReader&) = delete;
    TStatusRecordingReader& operator=(const TStatusRecordingReader&) = delete;

    // The operands kept, in the order of the file.
    const std::vector<std::string>& Names() const { return FNames; }
    // The next row; false at the end of the file.
    bool Next(TStatusRecordingRow& row);
    // Only the next row's time, its values neither read nor checked: a quick
    // look at the time range before the rows are read.
    bool NextTime(int64_t& timeMs);
    const std::vector<std::string>& Warnings() const { return FWarnings; }

private:
    bool NextLine(std::string_view& line);

    std::string FPath;
    std::unique_ptr<TRecordingLineReader> FLines;
    std::vector<std::string> FNames;
    std::vector<int> FColumn; // per field after the timestamp: its index among the kept, or -1
    std::size_t FLineNumber = 1;
    std::vector<std::string> FWarnings;
};

// A whole recording read into memory, keeping the columns whose names keep
// accepts; raises as TStatusRecordingReader does.
TStatusRecording ReadStatusRecording(const std::string& path, const std::function<bool(const std::string&)>& keep,
                                     const TRecordingReadLimits& limits = {});

// The header line of a recording of these operands, without its line end.
std::string StatusRecordingHeader(const std::vector<std::string>& names);
