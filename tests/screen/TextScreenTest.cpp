/*
 * Tests TTextScreenData, an 80 x 25 grid of cells that each hold a character code plus foreground
 * and background colours, along with a cursor and the current colours. Snapshot turns all 2000
 * cells into "code/fore/back" strings so a test can compare the whole grid before and after a
 * call. Cases cover construction defaults, row-by-row indexing and colours fixed when a cell is
 * written. Invalid coordinates must throw EInvalidCoords and leave grid and cursor untouched.
 * Lines are clipped at the grid edge, and WriteText runs on from the cursor across rows, dropping
 * whatever passes the last cell.
 */
#include "screen/TextScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr TColorValue Silver = 12632256;
constexpr TColorValue Red = 0x0000FF;
constexpr TColorValue Green = 0x00FF00;

// Everything a cell holds, for comparing whole grids.
std::vector<std::string> Snapshot(const TTextScreenData& data)
{
    std::vector<std::string> cells;
    for (const auto& cell : data.Cells())
        cells.push_back(std::to_string(cell->Character) + "/" + std::to_string(cell->ForegroundColor) + "/"
                        + std::to_string(cell->BackgroundColor));
    return cells;
}

std::string CellText(uint8_t character, TColorValue fore, TColorValue back)
{
    return std::to_string(character) + "/" + std::to_string(fore) + "/" + std::to_string(back);
}

TEST(TextScreenData, ConstructionValues)
{
    const TTextScreenData data;
    EXPECT_EQ(data.Columns(), 80);
    EXPECT_EQ(data.Rows(), 25);
    EXPECT_EQ(data.FontName(), "Terminal");
    EXPECT_EQ(data.FontSize(), 14);
    EXPECT_EQ(data.ForegroundColor(), Silver);
    EXPECT_EQ(data.BackgroundColor(), 0u);
    EXPECT_EQ(data.CursorX(), 0);
    EXPECT_EQ(data.CursorY(), 0);
    // A new grid is 2000 blanks (code 32), silver on colour 0.
    EXPECT_EQ(Snapshot(data), std::vector<std::string>(2000, CellText(32, Silver, 0)));
}

TEST(TextScreenData, NewCellHoldsCodeZero)
{
    // A lone cell starts at code 0, unlike the blanks a grid is filled with.
    EXPECT_EQ(TTextScreenCharacter().Character, 0);
}

TEST(TextScreenData, CellAtIndexesRowByRow)
{
    TTextScreenData data;
    EXPECT_EQ(&data.CellAt(0, 0), data.Cells()[0]);
    // Index x + y * 80: (7, 3) is 7 + 240 = 247.
    EXPECT_EQ(&data.CellAt(7, 3), data.Cells()[7 + 3 * 80]);
    EXPECT_EQ(&data.CellAt(79, 24), data.Cells()[1999]);
}

TEST(TextScreenData, CellCharacterKeepsColours)
{
    TTextScreenData data;
    data.SetForegroundColor(Red);
    // ClearScreen stamps the colour current at that moment; changing the foreground afterwards and
    // assigning Character leave the cell's colour alone.
    data.ClearScreen();
    data.SetForegroundColor(Green);
    data.CellAt(4, 4).Character = 'x';
    EXPECT_EQ(data.CellAt(4, 4).ForegroundColor, Red);
}

TEST(TextScreenData, ClearScreenUsesCurrentColoursAndKeepsCursor)
{
    TTextScreenData data;
    data.SetCursorX(5);
    data.SetCursorY(6);
    data.WriteText("abc");
    data.SetForegroundColor(Red);
    data.SetBackgroundColor(Green);
    data.ClearScreen();
    EXPECT_EQ(Snapshot(data), std::vector<std::string>(2000, CellText(32, Red, Green)));
    // Writing "abc" from column 5 moves the cursor to 8, and ClearScreen leaves the cursor there.
    EXPECT_EQ(data.CursorX(), 8);
    EXPECT_EQ(data.CursorY(), 6);
}

TEST(TextScreenData, CreateCellsStartsOverAtTheOrigin)
{
    TTextScreenData data;
    data.SetCursorY(3);
    data.WriteText("abc");
    // Unlike ClearScreen, CreateCells also returns the cursor to (0, 0).
    data.CreateCells();
    EXPECT_EQ(data.Cells().Count(), 2000);
    EXPECT_EQ(Snapshot(data), std::vector<std::string>(2000, CellText(32, Silver, 0)));
    EXPECT_EQ(data.CursorX(), 0);
    EXPECT_EQ(data.CursorY(), 0);
}

TEST(TextScreenData, ColourChangeDoesNotRecolourWrittenCells)
{
    TTextScreenData data;
    data.SetForegroundColor(Red);
    data.WriteText("a");
    data.SetForegroundColor(Green);
    data.SetBackgroundColor(Red);
    data.WriteText("b");
    EXPECT_EQ(Snapshot(data)[0], CellText('a', Red, 0));
    EXPECT_EQ(Snapshot(data)[1], CellText('b', Green, Red));
}

struct InvalidCoordsCase {
    const char* Name;
    std::function<void(TTextScreenData&)> Call;
};

void PrintTo(const InvalidCoordsCase& c, std::ostream* os)
{
    *os << c.Name;
}

class InvalidCoords : public testing::TestWithParam<InvalidCoordsCase> {};

TEST_P(InvalidCoords, RaisesAndChangesNothing)
{
    TTextScreenData data;
    // The cursor is moved off the origin first so that any partial change made before the throw
    // would show.
    data.SetCursorX(3);
    data.SetCursorY(4);
    const auto before = Snapshot(data);
    try {
        GetParam().Call(data);
        FAIL() << "no exception";
    } catch (const EInvalidCoords& e) {
        EXPECT_STREQ(e.what(), "Es wurden ungültige Koordinaten angegeben.");
    }
    EXPECT_EQ(Snapshot(data), before);
    EXPECT_EQ(data.CursorX(), 3);
    EXPECT_EQ(data.CursorY(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    TextScreenData, InvalidCoords,
    testing::Values(
        InvalidCoordsCase { "CellAtLeft", [](TTextScreenData& d) { d.CellAt(-1, 0); } },
        InvalidCoordsCase { "CellAtRight", [](TTextScreenData& d) { d.CellAt(80, 0); } },
        InvalidCoordsCase { "CellAtAbove", [](TTextScreenData& d) { d.CellAt(0, -1); } },
        InvalidCoordsCase { "CellAtBelow", [](TTextScreenData& d) { d.CellAt(0, 25); } },
        InvalidCoordsCase { "HorizontalRight", [](TTextScreenData& d) { d.DrawHorizontalLine(80, 0, 1, true); } },
        InvalidCoordsCase { "HorizontalBelow", [](TTextScreenData& d) { d.DrawHorizontalLine(0, 25, 1, false); } },
        InvalidCoordsCase { "HorizontalLeft", [](TTextScreenData& d) { d.DrawHorizontalLine(-1, 0, 5, false); } },
        InvalidCoordsCase { "VerticalBelow", [](TTextScreenData& d) { d.DrawVerticalLine(0, 25, 1, true); } },
        InvalidCoordsCase { "VerticalAbove", [](TTextScreenData& d) { d.DrawVerticalLine(0, -1, 5, true); } },
        InvalidCoordsCase { "VerticalRight", [](TTextScreenData& d) { d.DrawVerticalLine(80, 0, 0, true); } },
        InvalidCoordsCase { "CursorXColumns", [](TTextScreenData& d) { d.SetCursorX(80); } },
        InvalidCoordsCase { "CursorXNegative", [](TTextScreenData& d) { d.SetCursorX(-1); } },
        InvalidCoordsCase { "CursorYRows", [](TTextScreenData& d) { d.SetCursorY(25); } },
        InvalidCoordsCase { "CursorYNegative", [](TTextScreenData& d) { d.SetCursorY(-1); } }),
    [](const auto& info) { return info.param.Name; });

struct LineCase {
    const char* Name;
    int32_t X, Y, Length;
    bool Horizontal, Double;
    std::vector<int> Filled; // cell indexes expected to hold the line
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.Name;
}

class Lines : public testing::TestWithParam<LineCase> {};

TEST_P(Lines, FillExactlyTheClippedCells)
{
    const LineCase& c = GetParam();
    TTextScreenData data;
    data.SetCursorX(9);
    data.SetCursorY(9);
    data.SetForegroundColor(Red);
    data.SetBackgroundColor(Green);
    auto expected = Snapshot(data);
    // The four line codes: single or double, horizontal or vertical. They are drawn in the current
    // colours, here red on green.
    const uint8_t code = c.Horizontal ? (c.Double ? 205 : 196) : (c.Double ? 186 : 179);
    for (const int index : c.Filled)
        expected[static_cast<std::size_t>(index)] = CellText(code, Red, Green);

    if (c.Horizontal)
        data.DrawHorizontalLine(c.X, c.Y, c.Length, c.Double);
    else
        data.DrawVerticalLine(c.X, c.Y, c.Length, c.Double);

    EXPECT_EQ(Snapshot(data), expected);
    EXPECT_EQ(data.CursorX(), 9);
    EXPECT_EQ(data.CursorY(), 9);
}

// Returns count cell indexes from first: step 1 walks along a row, step 80 walks down a column.
std::vector<int> Run(int first, int count, int step)
{
    std::vector<int> indexes;
    for (int i = 0; i < count; ++i)
        indexes.push_back(first + i * step);
    return indexes;
}

// A horizontal line from column 70 of length 20 stops at column 79 after 10 cells. A vertical line
// from row 20 of length 10 stops at row 24 after 5 cells. Zero or negative lengths draw nothing
// and do not throw.
INSTANTIATE_TEST_SUITE_P(
    TextScreenData, Lines,
    testing::Values(
        LineCase { "HorizontalDoubleCutAtRowEnd", 70, 5, 20, true, true, Run(70 + 5 * 80, 10, 1) },
        LineCase { "HorizontalSingle", 3, 24, 4, true, false, Run(3 + 24 * 80, 4, 1) },
        LineCase { "HorizontalLastCell", 79, 24, 2, true, true, Run(1999, 1, 1) },
        LineCase { "VerticalSingleCutAtBottom", 0, 20, 10, false, false, Run(20 * 80, 5, 80) },
        LineCase { "VerticalDouble", 79, 1, 23, false, true, Run(79 + 80, 23, 80) },
        LineCase { "HorizontalZeroLength", 5, 5, 0, true, true, {} },
        LineCase { "HorizontalNegativeLength", 5, 5, -3, true, false, {} },
        LineCase { "VerticalNegativeLength", 5, 5, -1, false, true, {} }),
    [](const auto& info) { return info.param.Name; });

struct WriteCase {
    const char* Name;
    int32_t X, Y;
    std::string Text;
    int FirstIndex;
    int Written;
    int32_t CursorX, CursorY;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.Name;
}

class WriteText : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteText, WritesOnFromTheCursorAndStopsAtTheLastCell)
{
    const WriteCase& c = GetParam();
    TTextScreenData data;
    data.SetCursorX(c.X);
    data.SetCursorY(c.Y);
    data.SetForegroundColor(Red);
    auto expected = Snapshot(data);
    // The background is never set, so written cells expect colour 0 behind red.
    for (int i = 0; i < c.Written; ++i)
        expected[static_cast<std::size_t>(c.FirstIndex + i)] = CellText(static_cast<uint8_t>(c.Text[static_cast<std::size_t>(i)]), Red, 0);

    data.WriteText(c.Text);

    EXPECT_EQ(Snapshot(data), expected);
    EXPECT_EQ(data.CursorX(), c.CursorX);
    EXPECT_EQ(data.CursorY(), c.CursorY);
}

// "abc" from (78, 0) fills indexes 78, 79 and 80, leaving the cursor at (1, 1). From (78, 24) only
// two bytes fit and the cursor ends at (0, 25), below the last row. "\r\n" are stored as ordinary
// cells, so four cells from index 160 leave the cursor at (4, 2).
INSTANTIATE_TEST_SUITE_P(
    TextScreenData, WriteText,
    testing::Values(
        WriteCase { "RunsOnToTheNextRow", 78, 0, "abc", 78, 3, 1, 1 },
        WriteCase { "DropsWhatPassesTheLastCell", 78, 24, "abcde", 1998, 2, 0, 25 },
        WriteCase { "EndsExactlyAtTheLastCell", 79, 24, "z", 1999, 1, 0, 25 },
        WriteCase { "EmptyTextChangesNothing", 10, 3, "", 0, 0, 10, 3 },
        WriteCase { "ControlBytesAreCells", 0, 2, "a\r\nb", 160, 4, 4, 2 },
        WriteCase { "HighBytesAreStoredUnchanged", 1, 1, "\x84\xC9\xFF", 81, 3, 4, 1 }),
    [](const auto& info) { return info.param.Name; });

TEST(TextScreenData, NothingIsWrittenOnceTheCursorHasLeftTheGrid)
{
    TTextScreenData data;
    data.SetCursorX(78);
    data.SetCursorY(24);
    data.WriteText("abcde");
    const auto before = Snapshot(data);
    // With the cursor at (0, 25), a further write changes no cell and leaves the cursor where it
    // is.
    data.WriteText("more");
    EXPECT_EQ(Snapshot(data), before);
    EXPECT_EQ(data.CursorX(), 0);
    EXPECT_EQ(data.CursorY(), 25);
}

} // namespace
