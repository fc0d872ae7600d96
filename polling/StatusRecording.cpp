/*
 * Writes and reads status recordings as CSV, one line at a time. TStatusRecorder checks or writes
 * the header once at construction and cuts off a half-written last row, then appends value rows or
 * gap rows, flushing each one. TStatusRecordingReader takes the header through
 * TRecordingLineReader and maps each file column to its place among the kept operands. It then
 * parses rows one at a time with ReadRow, or reads only their timestamps. ReadStatusRecording
 * drains such a reader into one vector per operand and keeps gap times apart.
 */
#include "polling/StatusRecording.h"

#include "polling/detail/StatusRecordingPlatform.h"
#include "status/StatusKinds.h"
#include "status/StatusTimestamp.h"
#include "support/FilePath.h"
#include "support/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>

namespace {

constexpr const char* TimestampColumn = "timestamp";

// The line is 1-based; the error code stays 0, as no system error applies.
[[noreturn]] void RaiseAt(const std::string& path, std::size_t line, const std::string& what)
{
    throw EStatusRecording(path + ", Zeile " + std::to_string(line) + ": " + what);
}

// The system's error number goes into the exception, so callers can tell it from a format error.
[[noreturn]] void RaiseSystem(const std::string& path, int error)
{
    throw EStatusRecording(path + ": " + std::strerror(error), error);
}

// A recording is a regular file: anything else is refused before it is
// opened, as opening a FIFO would wait for its writer and a device may never
// end.
void CheckRegularFile(const std::string& path)
{
    // A path whose status cannot be had, such as one that does not exist, passes this check.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(FilePath(path), error);
    // A directory gets EISDIR, so its message reads like the system's own; other types that are
    // not regular files get a fixed text.
    if (std::filesystem::is_directory(status))
        RaiseSystem(path, EISDIR);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw EStatusRecording(path + ": " + NotARegularFileText);
}

// Splits at every comma without quoting: n commas give n + 1 fields, so "a,,b" gives "a", "" and
// "b", and an empty line gives one empty field.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    fields.push_back(line.substr(start));
    return fields;
}

// The operand names of a header line; raises when it is not one.
std::vector<std::string> HeaderNames(const std::string& path, std::string_view line)
{
    // Fields never returns an empty vector, so fields[0] always exists. The names after it must be
    // non-empty, all known operand names and pairwise distinct; "timestamp,I01,I01" fails because
    // the set holds one name for two columns.
    const std::vector<std::string_view> fields = Fields(line);
    std::vector<std::string> names(fields.begin() + 1, fields.end());
    const std::set<std::string> distinct(names.begin(), names.end());
    const bool operands = std::all_of(names.begin(), names.end(),
                                      [](const std::string& name) { return StatusKindOfName(name).has_value(); });
    if (fields[0] != TimestampColumn || names.empty() || !operands || distinct.size() != names.size())
        RaiseAt(path, 1, "keine Status-Aufzeichnung (erwartet: timestamp und Operandennamen wie I01, C16)");
    return names;
}

} // namespace

// The lines of a file, read in pieces so that a recording of any length
// needs no more memory than a piece.
class TRecordingLineReader {
public:
    TRecordingLineReader(const std::string& path, const TRecordingReadLimits& limits) : FPath(path), FLimits(limits)
    {
        CheckRegularFile(path);
        FIn.open(FilePath(path), std::ios::binary);
        if (!FIn)
            RaiseSystem(path, errno);
    }

    // The next line without its line feed (and a carriage return before it);
    // complete is false for a last line that has no line feed. The view holds
    // until the next call. False at the end of the file.
    bool Next(std::string_view& line, bool& complete)
    {
        for (;;) {
            // Searches only from FStart, the first byte not yet handed out.
            const std::size_t end = FBuffer.find('\n', FStart);
            if (end != std::string::npos) {
                line = std::string_view(FBuffer).substr(FStart, end - FStart);
                // A CRLF line loses its carriage return; a line of only "\r" becomes empty.
                if (!line.empty() && line.back() == '\r')
                    line.remove_suffix(1);
                // Consumed bytes stay in the buffer until the next Fill erases them, which keeps
                // the returned view valid until the next call.
                FStart = end + 1;
                complete = true;
                // FLine counts the complete lines returned, so FLine + 1 is the line being read.
                ++FLine;
                return true;
            }
            // Checked only while no line feed follows FStart, on the unfinished tail: with the
            // default of 1 MiB, a tail of 1048577 bytes raises.
            if (FBuffer.size() - FStart > FLimits.MaxLineBytes)
                RaiseAt(FPath, FLine + 1, "länger als " + std::to_string(FLimits.MaxLineBytes) + " Bytes");
            // At the end of the file the rest is handed out as an incomplete line; FStart moves to
            // the end, so the next call finds nothing and returns false.
            if (!Fill()) {
                complete = false;
                line = std::string_view(FBuffer).substr(FStart);
                FStart = FBuffer.size();
                // An empty tail, when the file ended with a line feed, reports the end rather than
                // an empty line.
                return !line.empty();
            }
        }
    }

private:
    bool Fill()
    {
        // Reads 1 MiB at a time.
        constexpr std::size_t Piece = 1 << 20;
        // Stopped is asked before each read, so a stop takes effect within one piece.
        if (FLimits.Stopped && FLimits.Stopped())
            throw EStatusRecording(FPath + ": Lesen abgebrochen");
        // Consumed bytes are dropped first, so the buffer holds no more than the unfinished tail
        // (at most MaxLineBytes) plus one piece.
        FBuffer.erase(0, FStart);
        FStart = 0;
        const std::size_t kept = FBuffer.size();
        FBuffer.resize(kept + Piece);
        // A short read at the end of the file sets eofbit and failbit but not badbit, so only
        // bad() counts as an error; gcount gives the bytes read in either case.
        FIn.read(FBuffer.data() + kept, static_cast<std::streamsize>(Piece));
        const auto got = static_cast<std::size_t>(FIn.gcount());
        FBuffer.resize(kept + got);
        if (FIn.bad())
            RaiseSystem(FPath, errno ? errno : EIO);
        // Counts all bytes read so far against MaxFileBytes, 4 GiB (1 << 32) by default.
        FTotal += got;
        if (FTotal > FLimits.MaxFileBytes)
            throw EStatusRecording(FPath + ": größer als " + std::to_string(FLimits.MaxFileBytes) + " Bytes");
        return got > 0;
    }

    std::string FPath;
    const TRecordingReadLimits& FLimits;
    std::ifstream FIn;
    std::uintmax_t FTotal = 0;
    std::size_t FLine = 0;
    std::string FBuffer;
    std::size_t FStart = 0;
};

namespace {

// A text that ParseIsoTimestamp rejects ends reading with the line number.
int64_t Timestamp(const std::string& path, std::size_t lineNumber, std::string_view text)
{
    const std::optional<int64_t> time = ParseIsoTimestamp(std::string(text));
    if (!time)
        RaiseAt(path, lineNumber, "\"" + std::string(text) + "\" ist kein Zeitstempel");
    return *time;
}

// A gap row: the timestamp and as many empty values as the header names.
bool IsGap(const std::string& path, std::size_t lineNumber, std::string_view line, std::size_t columns,
           TStatusRecordingRow& row)
{
    // A gap has text before its first comma and only commas after it, one per column: with three
    // columns, "T,,," has size - comma = 3. A line with another count of commas is parsed as a row
    // and raises there.
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos || line.find_first_not_of(',', comma) != std::string_view::npos ||
        line.size() - comma != columns)
        return false;
    // The timestamp of a gap is still checked.
    row.TimeMs = Timestamp(path, lineNumber, line.substr(0, comma));
    // Values is left as the previous row had it.
    row.Gap = true;
    return true;
}

// One row's values into row; raises naming the line for a row that is not
// one of this recording. column[i] is the index among the kept columns of
// field i + 1, or -1.
void ReadRow(const std::string& path, std::size_t lineNumber, std::string_view line, const std::vector<int>& column,
             const std::vector<std::string>& names, TStatusRecordingRow& row)
{
    if (IsGap(path, lineNumber, line, column.size(), row))
        return;
    row.Gap = false;
    // Entries of dropped columns are never written; each kept entry is written, or the row raises.
    row.Values.resize(names.size());
    const char* field = line.data();
    const char* const end = line.data() + line.size();
    std::size_t fields = 0;
    for (;; ++fields) {
        // Fields are a few characters long: one scan finds the comma and
        // reads the digits, which beats a call per field.
        const char* fieldEnd = field;
        unsigned value = 0;
        bool digits = true;
        for (; fieldEnd != end && *fieldEnd != ','; ++fieldEnd) {
            // Unsigned subtraction turns characters below '0' into huge numbers, so digit < 10
            // alone tests for 0 to 9.
            const unsigned digit = static_cast<unsigned char>(*fieldEnd) - unsigned {'0'};
            // Once value exceeds 65535, digits turns false, so a long run of digits is refused
            // however far value wraps; the range check below catches 65536 to 99999, whose last
            // step digits still allows.
            digits = digits && digit < 10 && value <= 65535;
            value = value * 10 + digit;
        }
        // No comma means the field ran to the end of the line and was the last one.
        const bool comma = fieldEnd != end;
        if (fields == 0) {
            row.TimeMs = Timestamp(path, lineNumber, std::string_view(field, static_cast<std::size_t>(fieldEnd - field)));
        } else if (fields <= column.size() && column[fields - 1] >= 0) {
            // Only kept columns are checked; a value in a dropped column is never looked at, and
            // fields past the header's count are only counted.
            const auto k = static_cast<std::size_t>(column[fields - 1]);
            // An empty field in a kept column raises here, which is why gaps are recognised first.
            if (field == fieldEnd || !digits || value > 65535)
                RaiseAt(path, lineNumber, names[k] + ": \"" + std::string(field, fieldEnd) + "\" ist kein Wert von 0 bis 65535");
            row.Values[k] = static_cast<uint16_t>(value);
        }
        if (!comma)
            break;
        field = fieldEnd + 1;
    }
    // fields counts the commas, so fields + 1 is the number of fields: with two operands, "T,1"
    // gives "2 statt 3 Feldern".
    if (fields != column.size())
        RaiseAt(path, lineNumber, std::to_string(fields + 1) + " statt " + std::to_string(column.size() + 1) + " Feldern");
}

// The first line of a file, without its line feed, but no more than limit
// bytes of it, so that a file that is no recording costs no more memory.
std::string FirstLine(std::ifstream& in, std::size_t limit)
{
    // Reads up to limit bytes in one go; a longer first line comes back cut off at limit.
    std::string line(limit, '\0');
    in.read(line.data(), static_cast<std::streamsize>(limit));
    // A file shorter than limit sets eofbit and failbit; gcount still tells what was read.
    line.resize(static_cast<std::size_t>(in.gcount()));
    return line.substr(0, line.find('\n'));
}

// Where the file's last line feed is, looking back from its end in pieces;
// -1 when it has none.
std::streamoff LastLineEnd(std::ifstream& in, std::streamoff size)
{
    // Reads 64 KiB pieces backwards from the end, so a long last line costs one piece at a time.
    constexpr std::streamoff Piece = 65536;
    std::string piece;
    for (std::streamoff end = size; end > 0;) {
        const std::streamoff start = std::max<std::streamoff>(end - Piece, 0);
        piece.resize(static_cast<std::size_t>(end - start));
        in.seekg(start);
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        // The highest line feed in this piece is the file's last one, since the later pieces held
        // none.
        if (const std::size_t at = piece.rfind('\n'); at != std::string::npos)
            return start + static_cast<std::streamoff>(at);
        end = start;
    }
    return -1;
}

} // namespace

// Names are joined as they stand, without quoting: {"I01", "C16"} gives "timestamp,I01,C16".
std::string StatusRecordingHeader(const std::vector<std::string>& names)
{
    std::string header = TimestampColumn;
    for (const std::string& name : names)
        header += "," + name;
    return header;
}

TStatusRecorder::TStatusRecorder(const std::string& path, const std::vector<std::string>& names)
    : FPath(path), FColumns(names.size())
{
    // Opened first: only then is it known to be a regular file, which may be read.
    FFile = OpenRecordingFile(path);
    // A constructor that throws runs no destructor, so the file opened above is closed here.
    try {
        Prepare(names);
    } catch (...) {
        std::fclose(FFile);
        throw;
    }
}

// The header of a new file, or the check of an existing one.
void TStatusRecorder::Prepare(const std::vector<std::string>& names)
{
    const std::string& path = FPath;
    const std::string header = StatusRecordingHeader(names);
    std::error_code ignored;
    // With an error code, file_size returns static_cast<uintmax_t>(-1) on failure, which as
    // streamoff is -1 and fails size > 0 below.
    const auto size = static_cast<std::streamoff>(std::filesystem::file_size(FilePath(path), ignored));
    bool needsHeader = true;
    bool needsLineEnd = false;
    // An empty file takes the header, as a new one does.
    if (std::filesystem::exists(FilePath(path), ignored) && size > 0) {
        std::ifstream in(FilePath(path), std::ios::binary);
        // The limit covers the header plus one byte, so a longer first line is never equal to the
        // header.
        const std::string first = FirstLine(in, std::max(header.size() + 1, TRecordingReadLimits {}.MaxLineBytes));
        // !in with eof set is only the short read of a small file; any other failure raises.
        if (!in && !in.eof())
            RaiseSystem(path, errno ? errno : EIO);
        // Checked first, so a file that is no recording gets that message and a recording of other
        // operands gets the next one.
        HeaderNames(path, first);
        if (first != header)
            RaiseAt(path, 1, "die Aufzeichnung hat andere Operanden als gewählt (--kinds, --file)");
        // The short read left eofbit and failbit set, which would make the seeks and reads of
        // LastLineEnd fail.
        in.clear();
        const std::streamoff lineEnd = LastLineEnd(in, size);
        // No line feed at all: the first line equals the header and is the whole file, so only the
        // line end is added.
        if (lineEnd < 0) {
            needsLineEnd = true;
        } else if (lineEnd + 1 < size) {
            FWarnings.push_back(path + ": unvollständige letzte Zeile einer unterbrochenen Aufzeichnung entfernt");
            std::filesystem::resize_file(FilePath(path), static_cast<std::uintmax_t>(lineEnd + 1));
        }
        needsHeader = false;
    }
    if (needsHeader)
        Write(header + "\n");
    else if (needsLineEnd)
        Write("\n");
}

TStatusRecorder::~TStatusRecorder()
{
    if (FFile)
        std::fclose(FFile);
}

void TStatusRecorder::Append(const std::string& timestamp, const std::vector<uint16_t>& values)
{
    // FRow is reused, so its capacity carries over from row to row.
    FRow.assign(timestamp);
    // Eight characters hold any uint16_t, which has at most five digits.
    char number[8];
    for (std::size_t i = 0; i < FColumns; ++i) {
        // Missing values are written as 0 and extra ones are dropped, so every row has exactly
        // FColumns values.
        const auto [end, error] = std::to_chars(number, number + sizeof number, i < values.size() ? values[i] : 0);
        FRow += ',';
        FRow.append(number, end);
    }
    FRow += '\n';
    Write(FRow);
}

void TStatusRecorder::AppendGap(const std::string& timestamp)
{
    FRow.assign(timestamp);
    // FColumns commas and no values: the form IsGap recognises on reading.
    FRow.append(FColumns, ',');
    FRow += '\n';
    Write(FRow);
}

void TStatusRecorder::Write(const std::string& text)
{
    // Cleared, so that a failure which sets no errno reports EIO instead of an old value.
    errno = 0;
    // A short fwrite and a failed fflush both count as failure.
    if (std::fwrite(text.data(), 1, text.size(), FFile) != text.size() || std::fflush(FFile) != 0)
        RaiseSystem(FPath, errno ? errno : EIO);
}

TStatusRecordingReader::TStatusRecordingReader(const std::string& path,
                                               const std::function<bool(const std::string&)>& keep,
                                               const TRecordingReadLimits& limits)
    : FPath(path), FLines(std::make_unique<TRecordingLineReader>(path, limits))
{
    std::string_view line;
    bool complete = false;
    // The header must be a complete line, so a file without any line feed is refused as no
    // recording.
    if (!FLines->Next(line, complete) || !complete)
        RaiseAt(path, 1, "keine Status-Aufzeichnung (erwartet: timestamp und Operandennamen wie I01, C16)");
    const std::vector<std::string> names = HeaderNames(path, line);
    // Every file column starts as dropped (-1); kept ones get consecutive indexes in file order.
    // With I01,C16,KT16 and keep accepting C16 and KT16, FColumn is {-1, 0, 1}.
    FColumn.assign(names.size(), -1);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (keep(names[i])) {
            FColumn[i] = static_cast<int>(FNames.size());
            FNames.push_back(names[i]);
        }
}

TStatusRecordingReader::~TStatusRecordingReader() = default;

bool TStatusRecordingReader::NextLine(std::string_view& line)
{
    bool complete = false;
    if (!FLines->Next(line, complete))
        return false;
    // FLineNumber starts at 1 for the header and is raised before the line is used, so it names
    // the line just read.
    ++FLineNumber;
    if (complete)
        return true;
    // An incomplete last line ends reading with a warning instead of an error.
    FWarnings.push_back(FPath + ", Zeile " + std::to_string(FLineNumber) + ": unvollständige letzte Zeile übersprungen");
    return false;
}

bool TStatusRecordingReader::Next(TStatusRecordingRow& row)
{
    std::string_view line;
    if (!NextLine(line))
        return false;
    ReadRow(FPath, FLineNumber, line, FColumn, FNames, row);
    return true;
}

bool TStatusRecordingReader::NextTime(int64_t& timeMs)
{
    std::string_view line;
    if (!NextLine(line))
        return false;
    // Without a comma, the whole line is taken as the timestamp; the rest of the row is not looked
    // at.
    timeMs = Timestamp(FPath, FLineNumber, line.substr(0, line.find(',')));
    return true;
}

TStatusRecording ReadStatusRecording(const std::string& path, const std::function<bool(const std::string&)>& keep,
                                     const TRecordingReadLimits& limits)
{
    TStatusRecordingReader reader(path, keep, limits);
    TStatusRecording recording;
    recording.Names = reader.Names();
    recording.Values.resize(recording.Names.size());
    TStatusRecordingRow row;
    while (reader.Next(row)) {
        // Gap rows hold no values, so their times go to GapTimesMs and the value columns stay
        // aligned with TimesMs.
        if (row.Gap) {
            recording.GapTimesMs.push_back(row.TimeMs);
            continue;
        }
        recording.TimesMs.push_back(row.TimeMs);
        for (std::size_t k = 0; k < row.Values.size(); ++k)
            recording.Values[k].push_back(row.Values[k]);
    }
    // Taken after the last Next, once a skipped last line has been seen.
    recording.Warnings = reader.Warnings();
    return recording;
}
