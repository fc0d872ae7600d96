/*
 * Checks the zelctl watch screen and the helpers it is drawn with. DrawWatch lays a
 * time-and-identity row, a state row and one column per status kind into a TTextGrid of the
 * terminal's size, and names in the last row every kind it could not fit. GridChanges turns the
 * difference between two grids into cursor-addressed escape output, and SplitAtWidth breaks text
 * at a blank within a width. ByteSizeText formats sizes, and TWatchKeys turns typed bytes plus the
 * time they arrived into quit or redraw requests. The fixture feeds one fixed status block and
 * identity through DecodeStatusReport, so every drawing test sees the same cells.
 */
#include "status/StatusKinds.h"
#include "tests/common/RowName.h"
#include "tools/zelctl/ByteSize.h"
#include "tools/zelctl/TextGrid.h"
#include "tools/zelctl/WatchKeys.h"
#include "tools/zelctl/WatchScreen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The view of one block with I01, C01 and T16 on, for a new document.
class WatchScreenTest : public testing::Test {
protected:
    WatchScreenTest()
    {
        // A fresh document is what DecodeStatusReport decodes the block against in every drawing.
        Document.NewDocument();
        Block[0] = 0x01;
        Block[28] = 0x01;
        Block[31] = 0x80;
        // The identity is all blanks, with a zero first byte and the type text from offset 1, so
        // row 0 can show "ZEL-32/N3,V9.5".
        Identity.fill(' ');
        Identity[0] = 0;
        const std::string type = "ZEL-32/N3,V9.5";
        std::copy(type.begin(), type.end(), Identity.begin() + 1);
    }

    // Every drawing uses the same fixed timestamp, so row 0 compares exactly; only its time of day
    // "15:30:01.250" reaches the screen. The kinds go both to the decoder and to the drawing, so
    // their order decides the column order.
    TTextGrid Draw(TTerminalSize size, const std::vector<TStatusKind>& kinds = AllStatusKinds(),
                   const std::string& status = "") const
    {
        return DrawWatch(Identity, DecodeStatusReport(Block, Document, kinds), kinds,
                         "2026-12-14T15:30:01.250+01:00", size, status);
    }

    // Joins all rows with newlines so a cell can be searched for wherever its column landed.
    static std::string Text(const TTextGrid& grid)
    {
        std::string text;
        for (int row = 0; row < grid.Rows(); ++row)
            text += grid.Line(row) + "\n";
        return text;
    }

    TZELFile Document;
    TStatusBlock Block {};
    TIdentityBlock Identity {};
};

TEST_F(WatchScreenTest, EightyByTwentyFourShowsWhatFitsAndNamesTheRest)
{
    const TTextGrid grid = Draw({80, 24});

    EXPECT_EQ(grid.Line(0), "15:30:01.250  ZEL-32/N3,V9.5");
    EXPECT_EQ(grid.Line(1), "Zustand 0x00: Es liegt kein besonderer Zustand der ZEL vor.");
    EXPECT_EQ(grid.Line(3), "INPUT        OUTPUT       FLAG         COUNTER      TIMER");
    // substr counts bytes: "I01 " is 4, "●" is 3 in UTF-8, the blank 1, "I17 " 4 and "·" 2, which
    // gives the 14 taken here.
    EXPECT_EQ(grid.Line(4).substr(0, 14), "I01 \u25CF I17 \u00B7");
    // At 24 rows MARKER and CONSTANT do not fit, so the last row names them and hints their
    // letters M and K for --kinds.
    EXPECT_EQ(grid.Line(23), "Kein Platz für MARKER, CONSTANT: Terminal vergrößern oder --kinds M,K");
    const std::string text = Text(grid);
    for (const char* cell : {"I32 \u00B7", "O32 \u00B7", "F32 \u00B7", "C01 \u25CF 00000", "C16 \u00B7 00000",
                             "T16 \u25CF 0000.0s"})
        EXPECT_NE(text.find(cell), std::string::npos) << cell << "\n" << text;
}

struct TSizeRow {
    std::string Name;
    TTerminalSize Size;
};

class WatchScreenSizes : public WatchScreenTest, public testing::WithParamInterface<TSizeRow> {};

// Whatever the size: the identity and the state stay in view, each kind is
// shown whole or named in the last row.
TEST_P(WatchScreenSizes, KeepTheHeaderAndShowEachKindWholeOrNamed)
{
    const TTerminalSize size = GetParam().Size;
    const TTextGrid grid = Draw(size);
    const std::string text = Text(grid);
    const TStatusReportRows rows = DecodeStatusReport(Block, Document);

    ASSERT_EQ(grid.Columns(), size.Columns);
    ASSERT_EQ(grid.Rows(), size.Rows);
    // The expected prefix is cut to the width too, so a terminal narrower than the time still
    // compares what it can show.
    EXPECT_EQ(grid.Line(0).substr(0, 12), std::string("15:30:01.250").substr(0, std::min(12, size.Columns)));
    EXPECT_EQ(grid.Line(1).substr(0, 7), std::string("Zustand").substr(0, std::min(7, size.Columns)));
    std::vector<TStatusKind> notShown;
    for (const TStatusKind kind : AllStatusKinds()) {
        const auto found = [&](const TStatusRow& row) { return text.find(WatchCell(row, kind)) != std::string::npos; };
        // A kind with no rows counts as whole, since all_of is true on an empty range.
        const bool whole = std::all_of(rows[kind].begin(), rows[kind].end(), found);
        // A kind shown only in part fails here: its cells must all be found or none of them.
        EXPECT_TRUE(whole || std::none_of(rows[kind].begin(), rows[kind].end(), found)) << StatusKindCaption(kind);
        if (!whole)
            notShown.push_back(kind);
    }
    // The expected note goes through a one-row grid of the same width, so it is cut at the right
    // edge exactly as the screen's last row is.
    TTextGrid note(size.Columns, 1);
    note.Put(0, 0, HiddenKindsNote(notShown));
    EXPECT_EQ(grid.Line(size.Rows - 1), note.Line(0));
}

// The sizes range from 200 columns down to 40, and from 140 rows down to 8, so the last row is
// checked both when kinds are hidden and when none are.
INSTANTIATE_TEST_SUITE_P(Sizes, WatchScreenSizes,
                         testing::Values(TSizeRow {"Vt100", {80, 24}}, TSizeRow {"Wide", {200, 60}},
                                         TSizeRow {"Tall", {100, 140}}, TSizeRow {"Narrow", {40, 30}},
                                         TSizeRow {"Low", {132, 8}}),
                         RowName());

TEST_F(WatchScreenTest, AWideTerminalShowsEveryKind)
{
    const TTextGrid grid = Draw({200, 60});
    // At 200 by 60 nothing is hidden, so the last row stays blank.
    EXPECT_EQ(grid.Line(59), "");
    EXPECT_NE(Text(grid).find("KT16 0000.0s"), std::string::npos);
}

TEST_F(WatchScreenTest, KindsFollowTheOrderChosen)
{
    // Headings follow the order given, not AllStatusKinds: TIMER comes first, and its column is 15
    // wide (5 letters and 10 blanks) against 13 for INPUT at 80 by 24.
    EXPECT_EQ(Draw({80, 24}, {skTimer, skInput}).Line(3), "TIMER          INPUT");
}

TEST_F(WatchScreenTest, TooLowForCellsNamesEveryKind)
{
    // Five rows leave no room below the two header rows, so both chosen kinds are named in row 4
    // with their letters I,C.
    const TTextGrid grid = Draw({80, 5}, {skInput, skCounter});
    EXPECT_EQ(grid.Line(0), "15:30:01.250  ZEL-32/N3,V9.5");
    EXPECT_EQ(grid.Line(4), "Kein Platz für INPUT, COUNTER: Terminal vergrößern oder --kinds I,C");
}

// Where both do not fit, the identity gives way after a word.
TEST_F(WatchScreenTest, TheStatusStandsAtTheRightOfTheIdentityRow)
{
    const TTextGrid grid = Draw({80, 24}, AllStatusKinds(), "Aufzeichnung: 1,2 MB");
    // The row fills exactly 80 columns: 28 for time and identity, 32 blanks, then the 20-character
    // status ending at the right edge.
    EXPECT_EQ(grid.Line(0), "15:30:01.250  ZEL-32/N3,V9.5" + std::string(32, ' ') + "Aufzeichnung: 1,2 MB");
    EXPECT_EQ(grid.Line(23), "Kein Platz für MARKER, CONSTANT: Terminal vergrößern oder --kinds M,K");
    // At 40 columns, 28 plus 20 would not fit, so the identity goes after the time: 12, then 8
    // blanks, then 20, giving 40.
    EXPECT_EQ(Draw({40, 30}, AllStatusKinds(), "Aufzeichnung: 1,2 MB").Line(0),
              "15:30:01.250" + std::string(8, ' ') + "Aufzeichnung: 1,2 MB");
}

struct TByteSizeRow {
    const char* Name;
    std::uintmax_t Bytes;
    std::string Text;
};

class ByteSizeTextTest : public testing::TestWithParam<TByteSizeRow> {};

TEST_P(ByteSizeTextTest, InGermanUnits)
{
    EXPECT_EQ(ByteSizeText(GetParam().Bytes), GetParam().Text);
}

// Worked numbers: 1023 stays in bytes, and 37274 / 1024 = 36.40 shows as "36,4 KB". 1048575 / 1024
// = 1023.999 rounds to 1024.0 KB and so is shown as "1,0 MB". The decimal mark is a comma.
INSTANTIATE_TEST_SUITE_P(Rows, ByteSizeTextTest,
                         testing::Values(TByteSizeRow {"Empty", 0, "0 Byte"},
                                         TByteSizeRow {"LastInBytes", 1023, "1023 Byte"},
                                         TByteSizeRow {"OneKilobyte", 1024, "1,0 KB"},
                                         TByteSizeRow {"TenthsRounded", 37274, "36,4 KB"},
                                         TByteSizeRow {"RoundedIntoTheNextUnit", 1048575, "1,0 MB"},
                                         TByteSizeRow {"Megabytes", 1258291, "1,2 MB"},
                                         TByteSizeRow {"Gigabytes", 3221225472u, "3,0 GB"}),
                         RowName());

struct TKeysRow {
    const char* Name;
    std::string Typed;
    bool Quit;
    bool Redraw;
};

class WatchKeysTest : public testing::TestWithParam<TKeysRow> {
protected:
    TWatchKeys Keys;
    // Start is taken once per test, so all three Take calls count time from the same point.
    const TWatchKeys::TClock::time_point Start = TWatchKeys::TClock::now();
};

// The keys typed at once, then nothing: a lone Escape quits only once
// EscapeWait has passed without more.
TEST_P(WatchKeysTest, AskForWhatTheyMean)
{
    // The typed bytes arrive at Start, then nothing at half of EscapeWait, then nothing once
    // EscapeWait has passed; a request may come from the first or the last call.
    const TWatchRequest first = Keys.Take(GetParam().Typed, Start);
    const TWatchRequest early = Keys.Take("", Start + TWatchKeys::EscapeWait / 2);
    const TWatchRequest late = Keys.Take("", Start + TWatchKeys::EscapeWait);

    // Half the wait is too soon for a lone Escape to count as a key.
    EXPECT_FALSE(early.Quit || early.Redraw);
    EXPECT_EQ(first.Quit || late.Quit, GetParam().Quit);
    EXPECT_EQ(first.Redraw || late.Redraw, GetParam().Redraw);
}

// Escape followed by more bytes in the same read is one sequence, so the arrows, "\x1b[1;2Q" and
// "\x1bq" do not quit, even though the last two end in Q or q. Two Escapes still quit, and Ctrl-L
// after an arrow still asks for a redraw.
INSTANTIATE_TEST_SUITE_P(
    Keys, WatchKeysTest,
    testing::Values(TKeysRow {"SmallQ", "q", true, false}, TKeysRow {"CapitalQ", "Q", true, false},
                    TKeysRow {"LoneEscape", "\x1b", true, false}, TKeysRow {"TwoEscapes", "\x1b\x1b", true, false},
                    TKeysRow {"CtrlL", "\x0c", false, true}, TKeysRow {"Letters", "xyz\r", false, false},
                    TKeysRow {"Arrow", "\x1b[A", false, false},
                    TKeysRow {"ApplicationArrow", "\x1bOB", false, false},
                    TKeysRow {"FunctionKeyEndingInQ", "\x1b[1;2Q", false, false},
                    TKeysRow {"AltQ", "\x1bq", false, false},
                    TKeysRow {"ArrowThenCtrlL", "\x1b[D\x0c", false, true}),
    RowName());

// A sequence cut between two reads is still a sequence.
TEST(WatchKeysSplitTest, AnEscapeFollowedSoonIsNoKeyOfItsOwn)
{
    TWatchKeys keys;
    const auto start = TWatchKeys::TClock::now();
    EXPECT_FALSE(keys.Take("\x1b", start).Quit);
    EXPECT_FALSE(keys.Take("[", start + TWatchKeys::EscapeWait / 2).Quit);
    // Because "[" arrived within the wait, "A" three waits after the start still ends that
    // sequence instead of counting as a key, and no later call turns the Escape into a quit.
    EXPECT_FALSE(keys.Take("A", start + TWatchKeys::EscapeWait * 3).Quit);
    EXPECT_FALSE(keys.Take("", start + TWatchKeys::EscapeWait * 10).Quit);
}

TEST(TextGridTest, ChangesRedrawOnlyTheCellsThatDiffer)
{
    TTextGrid before(20, 3);
    before.Put(0, 0, "C01 00012");
    before.Put(0, 2, "I01 \u25CF");
    TTextGrid after = before;
    after.Put(7, 0, "3");
    after.Put(4, 2, "\u00B7");

    // Put takes column then row, counted from 0, while the escapes address row;column from 1. So
    // (7,0) becomes "\x1b[1;8H" and (4,2) becomes "\x1b[3;5H".
    EXPECT_EQ(GridChanges(&before, after), "\x1b[1;8H3\x1b[3;5H\u00B7");
    EXPECT_EQ(GridChanges(&after, after), "");
}

TEST(TextGridTest, ANewSizeRedrawsEverything)
{
    TTextGrid before(20, 3);
    TTextGrid after(10, 2);
    after.Put(0, 1, "T01");
    // A change of size clears the screen first, then writes each row from its first column; the
    // empty first row yields only its cursor move.
    EXPECT_EQ(GridChanges(&before, after), "\x1b[H\x1b[2J\x1b[1;1H\x1b[2;1HT01");
    // Having no earlier grid draws the same as having one of another size.
    EXPECT_EQ(GridChanges(nullptr, after), GridChanges(&before, after));
}

struct TSplitRow {
    const char* Name;
    std::string Text;
    int Width;
    std::string First;
    std::string Rest;
};

class SplitAtWidthTest : public testing::TestWithParam<TSplitRow> {};

TEST_P(SplitAtWidthTest, BreaksAfterTheLastBlankWithinTheWidth)
{
    const auto [first, rest] = SplitAtWidth(GetParam().Text, GetParam().Width);
    EXPECT_EQ(first, GetParam().First);
    EXPECT_EQ(rest, GetParam().Rest);
}

// At width 15, "Neuer Versuch in" would need 16, so the break falls at the blank after "Versuch",
// which belongs to neither half. Width counts characters: "gestört um" is 10 of them though 11
// bytes. Text without a blank is cut hard at the width.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitAtWidthTest,
    testing::Values(TSplitRow {"Fits", "Neuer Versuch", 13, "Neuer Versuch", ""},
                    TSplitRow {"AtABlank", "Neuer Versuch in 1,6 s.", 13, "Neuer Versuch", "in 1,6 s."},
                    TSplitRow {"BeforeTheEdge", "Neuer Versuch in 1,6 s.", 15, "Neuer Versuch", "in 1,6 s."},
                    TSplitRow {"UmlautsCountOnce", "gestört um 10:00", 12, "gestört um", "10:00"},
                    TSplitRow {"NoBlank", "Verbindungsfehler", 10, "Verbindung", "sfehler"}),
    RowName());

TEST(TextGridTest, TextIsCutAtTheRightEdge)
{
    TTextGrid grid(5, 1);
    // "ä" takes one column, so from column 2 of 5 exactly three characters fit.
    grid.Put(2, 0, "\u00E4bcdef");
    EXPECT_EQ(grid.Line(0), "  \u00E4bc");
}

} // namespace
