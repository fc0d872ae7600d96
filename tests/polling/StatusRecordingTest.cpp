/*
 * Checks status recordings as CSV files: TStatusRecorder writes a header of operand names and one
 * row per poll, ReadStatusRecording reads them back into times and per-operand value columns, and
 * both refuse bad input with EStatusRecording messages naming the file and line. Further tests
 * cover read limits, links, FIFOs, the ISO timestamp writer and parser, lists of status kinds and
 * operand name prefixes. Each fixture test works on rec.csv in a fresh temporary folder, filled
 * through File.
 */
#include "polling/detail/StatusRecordingPlatform.h"
#include "polling/StatusRecording.h"
#include "status/StatusKinds.h"
#include "status/StatusTimestamp.h"
#include "support/RegularFile.h"
#include "tests/common/FileAccessLimits.h"
#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

// 23 bytes: the timestamp column and three operands, matching the names the recorders below are
// given.
const std::string Header = "timestamp,I01,C01,KT16\n";
// 40 bytes. Its time at +01:00 is the same instant as 09:00:00.000 UTC, so Row2 lies 250 ms after
// it although its clock reads earlier.
const std::string Row1 = "2026-12-14T10:00:00.000+01:00,1,65535,7\n";
const std::string Row2 = "2026-12-14T09:00:00.250Z,0,12,7\n";

bool KeepAll(const std::string&)
{
    return true;
}

class StatusRecordingTest : public testing::Test {
protected:
    // Returns Path so that a call can stand as a read's argument.
    std::string File(const std::string& bytes) const
    {
        WriteFileBytes(Path, bytes);
        return Path;
    }
    // The message of the EStatusRecording that action raises, "" when none.
    static std::string Refusal(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const EStatusRecording& error) {
            return error.Message();
        }
        return "";
    }

    TTempFolder Folder;
    const std::string Path = Folder.Path("rec.csv");
};

TEST_F(StatusRecordingTest, WrittenRowsReadBack)
{
    {
        TStatusRecorder recorder(Path, {"I01", "C01", "KT16"});
        recorder.Append("2026-12-14T10:00:00.000+01:00", {1, 65535, 7});
        recorder.Append("2026-12-14T09:00:00.250Z", {0, 12, 7});
        EXPECT_EQ(ReadFileBytes(Path), Header + Row1 + Row2) << "each row is in the file at once";
    }
    // The filter drops KT16, so only two columns come back.
    const TStatusRecording recording = ReadStatusRecording(Path, [](const std::string& name) { return name != "KT16"; });

    EXPECT_EQ(recording.Names, (std::vector<std::string> {"I01", "C01"}));
    ASSERT_EQ(recording.TimesMs.size(), 2u);
    EXPECT_EQ(recording.TimesMs[1] - recording.TimesMs[0], 250);
    // Values holds one vector per kept operand, each with one entry per row: I01 was 1, then 0.
    EXPECT_EQ(recording.Values[0], (std::vector<uint16_t> {1, 0}));
    EXPECT_EQ(recording.Values[1], (std::vector<uint16_t> {65535, 12}));
    EXPECT_TRUE(recording.Warnings.empty());
}

TEST_F(StatusRecordingTest, AppendingToARecordingKeepsItsRows)
{
    File(Header + Row1);
    // The existing header matches the names, so only the new row is written and no second header.
    TStatusRecorder(Path, {"I01", "C01", "KT16"}).Append("2026-12-14T09:00:00.250Z", {0, 12, 7});
    EXPECT_EQ(ReadFileBytes(Path), Header + Row1 + Row2);
}

// The row an interrupted recording left half-written is cut off, so that the
// rows appended after it stay readable.
TEST_F(StatusRecordingTest, AppendingCutsOffAHalfWrittenLastRow)
{
    // The last row lacks its line end; the recorder cuts it off before appending and reports one
    // warning.
    File(Header + Row1 + "2026-12-14T10:00:01.000+01:00,1,6");

    TStatusRecorder recorder(Path, {"I01", "C01", "KT16"});
    recorder.Append("2026-12-14T09:00:00.250Z", {0, 12, 7});

    ASSERT_EQ(recorder.Warnings().size(), 1u);
    EXPECT_EQ(ReadFileBytes(Path), Header + Row1 + Row2);
}

TEST_F(StatusRecordingTest, AppendingRefusesOtherOperandsAndLeavesTheFile)
{
    File(Header + Row1);
    try {
        // Two names against a header of three: the constructor throws before changing the file.
        TStatusRecorder recorder(Path, {"I01", "C01"});
        FAIL() << "appended to a recording of other operands";
    } catch (const EStatusRecording& error) {
        EXPECT_EQ(error.Message().rfind(Path + ", Zeile 1: ", 0), 0u) << error.Message();
        // Code 0: the refusal comes from the contents, not from the system.
        EXPECT_EQ(error.ErrorCode(), 0);
    }
    EXPECT_EQ(ReadFileBytes(Path), Header + Row1);
}

// A full disk: the row that does not fit is reported with the system's
// reason, and the rows before it stay whole.
TEST_F(StatusRecordingTest, ARowThatCannotBeWrittenRaisesWithTheSystemsReason)
{
    TStatusRecorder recorder(Path, {"I01", "C01", "KT16"});
    recorder.Append("2026-12-14T10:00:00.000+01:00", {1, 65535, 7});
    // Leaves room for 10 more bytes only; Row2 needs 32, so its write fails with EFBIG.
    const TFileSizeLimit limit(Header.size() + Row1.size() + 10);
    try {
        recorder.Append("2026-12-14T09:00:00.250Z", {0, 12, 7});
        FAIL() << "a row beyond the limit was written";
    } catch (const EStatusRecording& error) {
        EXPECT_EQ(error.ErrorCode(), EFBIG) << error.Message();
        // The message is the path, then the system's text for EFBIG.
        EXPECT_EQ(error.Message(), Path + ": " + std::strerror(EFBIG));
    }
    EXPECT_EQ(ReadStatusRecording(Path, KeepAll).TimesMs.size(), 1u) << "the cut row is the half-written last one";
}

TEST_F(StatusRecordingTest, ReadingSkipsAHalfWrittenLastRowWithAWarning)
{
    const TStatusRecording recording = ReadStatusRecording(File(Header + Row1 + "2026-12-14T10:0"), KeepAll);
    EXPECT_EQ(recording.TimesMs.size(), 1u);
    ASSERT_EQ(recording.Warnings.size(), 1u);
    EXPECT_EQ(recording.Warnings[0], Path + ", Zeile 3: unvollständige letzte Zeile übersprungen");
}

struct TBadRecordingRow {
    std::string Name;
    std::string Bytes;
    std::string Message; // after "<path>, "
};

class StatusRecordingBadInput : public StatusRecordingTest, public testing::WithParamInterface<TBadRecordingRow> {};

TEST_P(StatusRecordingBadInput, IsRefusedNamingFileAndLine)
{
    try {
        ReadStatusRecording(File(GetParam().Bytes), KeepAll);
        FAIL() << "read as a recording";
    } catch (const EStatusRecording& error) {
        EXPECT_EQ(error.Message(), Path + ", " + GetParam().Message);
    }
}

// RowCutShort has a timestamp and one value, 2 fields where the header has 4. ValueBeyond32Bits
// checks that 4294967297 is not taken as 1 after wrapping, and SignedValue that a plus sign is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, StatusRecordingBadInput,
    testing::Values(
        TBadRecordingRow {"WrongHeader", "time,I01\n" + Row1,
                          "Zeile 1: keine Status-Aufzeichnung (erwartet: timestamp und Operandennamen wie I01, C16)"},
        TBadRecordingRow {"UnknownOperand", "timestamp,X01\n",
                          "Zeile 1: keine Status-Aufzeichnung (erwartet: timestamp und Operandennamen wie I01, C16)"},
        TBadRecordingRow {"Empty", "", "Zeile 1: keine Status-Aufzeichnung (erwartet: timestamp und Operandennamen wie I01, C16)"},
        TBadRecordingRow {"RowCutShort", Header + "2026-12-14T10:00:00.000+01:00,1\n" + Row2, "Zeile 2: 2 statt 4 Feldern"},
        TBadRecordingRow {"TextInANumberColumn", Header + Row1 + "2026-12-14T09:00:00.250Z,0,zwölf,7\n",
                          "Zeile 3: C01: \"zwölf\" ist kein Wert von 0 bis 65535"},
        TBadRecordingRow {"ValueTooLarge", Header + "2026-12-14T09:00:00.250Z,0,65536,7\n",
                          "Zeile 2: C01: \"65536\" ist kein Wert von 0 bis 65535"},
        TBadRecordingRow {"ValueBeyond32Bits", Header + "2026-12-14T09:00:00.250Z,0,4294967297,7\n",
                          "Zeile 2: C01: \"4294967297\" ist kein Wert von 0 bis 65535"},
        TBadRecordingRow {"SignedValue", Header + "2026-12-14T09:00:00.250Z,0,+5,7\n",
                          "Zeile 2: C01: \"+5\" ist kein Wert von 0 bis 65535"},
        TBadRecordingRow {"BadTimestamp", Header + "14.12.2026 10:00,1,2,3\n",
                          "Zeile 2: \"14.12.2026 10:00\" ist kein Zeitstempel"}),
    RowName());

// A failed poll leaves a row with its time and no values, which reading
// keeps apart from the rows of values.
TEST_F(StatusRecordingTest, AGapRowIsWrittenAndReadBackApart)
{
    {
        TStatusRecorder recorder(Path, {"I01", "C01", "KT16"});
        recorder.Append("2026-12-14T10:00:00.000+01:00", {1, 65535, 7});
        // The gap row gets its timestamp and an empty field for each of the three operands.
        recorder.AppendGap("2026-12-14T09:00:00.100Z");
        recorder.Append("2026-12-14T09:00:00.250Z", {0, 12, 7});
    }
    EXPECT_EQ(ReadFileBytes(Path), Header + Row1 + "2026-12-14T09:00:00.100Z,,,\n" + Row2);

    const TStatusRecording recording = ReadStatusRecording(Path, KeepAll);
    EXPECT_EQ(recording.GapTimesMs.size(), 1u);
    ASSERT_EQ(recording.TimesMs.size(), 2u);
    // 09:00:00.100 UTC lies 100 ms after Row1's instant; the gap stays out of TimesMs and Values,
    // which keep only the two rows of values.
    EXPECT_EQ(recording.GapTimesMs[0] - recording.TimesMs[0], 100);
    EXPECT_EQ(recording.Values[1], (std::vector<uint16_t> {65535, 12}));
}

// A link planted where the recording is to go must not make it create a file
// of the planter's choosing.
TEST_F(StatusRecordingTest, ADanglingLinkIsRefusedAndItsTargetNotCreated)
{
    const std::string target = Folder.Path("elsewhere.csv");
    // The link points at a file that does not exist yet.
    std::filesystem::create_symlink(target, Path);
    EXPECT_EQ(Refusal([this] { TStatusRecorder recorder(Path, {"I01"}); }), Path + ": " + DanglingLinkText);
    // Refused before anything was opened, so the link's target is still absent.
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(StatusRecordingTest, ALinkToARecordingIsAppendedToAsTheFileItself)
{
    const std::string target = Folder.Path("elsewhere.csv");
    WriteFileBytes(target, Header + Row1);
    std::filesystem::create_symlink(target, Path);
    // Appending follows the link to the existing recording.
    TStatusRecorder(Path, {"I01", "C01", "KT16"}).Append("2026-12-14T09:00:00.250Z", {0, 12, 7});
    EXPECT_EQ(ReadFileBytes(target), Header + Row1 + Row2);
    // The link itself is not replaced by a file.
    EXPECT_TRUE(std::filesystem::is_symlink(Path));
}

// Neither writing nor reading waits for the other side of a FIFO.
TEST_F(StatusRecordingTest, AFifoIsRefusedWithoutWaiting)
{
    // A plain open of a FIFO blocks until the other side opens it too, so it must be refused
    // before that.
    ASSERT_EQ(mkfifo(Path.c_str(), 0600), 0);
    const std::string refused = Path + ": " + NotARegularFileText;
    EXPECT_EQ(Refusal([this] { TStatusRecorder recorder(Path, {"I01"}); }), refused);
    EXPECT_EQ(Refusal([this] { ReadStatusRecording(Path, KeepAll); }), refused);
}

struct TLimitRow {
    std::string Name;
    std::string Bytes;
    std::size_t MaxLine;
    std::uintmax_t MaxFile;
    bool Stopped;
    std::string Message; // after "<path>"
};

class StatusRecordingLimits : public StatusRecordingTest, public testing::WithParamInterface<TLimitRow> {};

// A file that is no recording (a device without line ends, a file that grows
// on) ends reading at a limit, and so does a stop.
TEST_P(StatusRecordingLimits, EndReading)
{
    TRecordingReadLimits limits;
    limits.MaxLineBytes = GetParam().MaxLine;
    limits.MaxFileBytes = GetParam().MaxFile;
    const bool stopped = GetParam().Stopped;
    // Stopped is asked while reading; true ends the reading with its own message.
    limits.Stopped = [stopped] { return stopped; };
    const std::string file = File(GetParam().Bytes);
    EXPECT_EQ(Refusal([&] { ReadStatusRecording(file, KeepAll, limits); }), Path + GetParam().Message);
}

// 3 << 20 is 3145728 bytes against a line limit of 1 << 20, the 1048576 named in the message.
// LargeFile's three lines are 23 + 40 + 32 = 95 bytes, over 64; that refusal and Stopped name no
// line.
INSTANTIATE_TEST_SUITE_P(
    Rows, StatusRecordingLimits,
    testing::Values(
        TLimitRow {"LongHeader", std::string(3 << 20, 'I'), 1 << 20, 1ull << 32, false,
                   ", Zeile 1: länger als 1048576 Bytes"},
        TLimitRow {"LongRow", Header + Row1 + std::string(3 << 20, '1'), 1 << 20, 1ull << 32, false,
                   ", Zeile 3: länger als 1048576 Bytes"},
        TLimitRow {"LargeFile", Header + Row1 + Row2, 1 << 20, 64, false, ": größer als 64 Bytes"},
        TLimitRow {"Stopped", Header + Row1, 1 << 20, 1ull << 32, true, ": Lesen abgebrochen"}),
    RowName());

TEST(StatusTimestampTest, ReadsBackWhatItWrites)
{
    // A time 123 ms past a whole second.
    const auto time = TWallClock::time_point(std::chrono::milliseconds(1797256148123));
    const std::string text = IsoTimestamp(time);
    // The 23 characters up to the milliseconds leave 6 for the offset, as in +01:00.
    ASSERT_EQ(text.size(), 29u) << text;
    EXPECT_EQ(text.substr(19, 4), ".123");
    EXPECT_EQ(ParseIsoTimestamp(text), 1797256148123);
}

struct TTimestampRow {
    std::string Name;
    std::string Text;
    std::optional<int64_t> Ms;
};

class StatusTimestampParse : public testing::TestWithParam<TTimestampRow> {};

TEST_P(StatusTimestampParse, ReadsMillisecondsSinceTheEpoch)
{
    EXPECT_EQ(ParseIsoTimestamp(GetParam().Text), GetParam().Ms);
}

// EastOfUtc: 01:00:00.001 at +01:00 is 1 ms after the epoch; WestOfUtc: 23:30 at -00:30 is
// midnight UTC, so 0. A day the month lacks, missing milliseconds, a signed field and hour 24 all
// give nullopt.
INSTANTIATE_TEST_SUITE_P(
    Rows, StatusTimestampParse,
    testing::Values(TTimestampRow {"Epoch", "1970-01-01T00:00:00.000Z", 0},
                    TTimestampRow {"EastOfUtc", "1970-01-01T01:00:00.001+01:00", 1},
                    TTimestampRow {"WestOfUtc", "1969-12-31T23:30:00.000-00:30", 0},
                    TTimestampRow {"LeapDay", "2024-02-29T00:00:00.000Z", 1709164800000},
                    TTimestampRow {"NoLeapDay", "2023-02-29T00:00:00.000Z", std::nullopt},
                    TTimestampRow {"NoMilliseconds", "2024-02-28T00:00:00Z", std::nullopt},
                    TTimestampRow {"SignedField", "2024-02-28T00:00:+1.000Z", std::nullopt},
                    TTimestampRow {"Hour24", "2024-02-28T24:00:00.000Z", std::nullopt}),
    RowName());

struct TKindsRow {
    std::string Name;
    std::string Text;
    std::optional<std::vector<TStatusKind>> Kinds;
};

class StatusKindsParse : public testing::TestWithParam<TKindsRow> {};

TEST_P(StatusKindsParse, ReadsLettersInTheOrderGiven)
{
    EXPECT_EQ(ParseStatusKinds(GetParam().Text), GetParam().Kinds);
}

// Letters are separated by commas, in either case and any order; a repeat, an unknown letter, an
// empty list, a trailing comma or letters without a comma give nullopt.
INSTANTIATE_TEST_SUITE_P(
    Rows, StatusKindsParse,
    testing::Values(TKindsRow {"All", "I,O,M,F,C,T,K", AllStatusKinds()},
                    TKindsRow {"OrderAndCase", "k,i", std::vector<TStatusKind> {skConstant, skInput}},
                    TKindsRow {"Twice", "I,I", std::nullopt}, TKindsRow {"Unknown", "I,X", std::nullopt},
                    TKindsRow {"Empty", "", std::nullopt}, TKindsRow {"TrailingComma", "I,", std::nullopt},
                    TKindsRow {"Word", "IO", std::nullopt}),
    RowName());

TEST(StatusKindOfNameTest, KnowsEveryPrefix)
{
    EXPECT_EQ(StatusKindOfName("I01"), skInput);
    EXPECT_EQ(StatusKindOfName("M128"), skMarker);
    // KC and KT names are both constants.
    EXPECT_EQ(StatusKindOfName("KC03"), skConstant);
    EXPECT_EQ(StatusKindOfName("KT16"), skConstant);
    EXPECT_EQ(StatusKindOfName("T16"), skTimer);
    // Lower case, a prefix alone, a number alone, an unknown K prefix, a trailing letter and the
    // timestamp column all have no kind.
    for (const char* name : {"i01", "I", "01", "KX01", "I01a", "timestamp"})
        EXPECT_EQ(StatusKindOfName(name), std::nullopt) << name;
}

} // namespace
