/*
 * Checks that box-drawing codes become filled rectangles inside one text cell. Each table row must
 * give the stated number of strokes, touch exactly the named cell edges and stay inside the cell.
 * Further tests place a corner next to a double horizontal line and check that their strokes share
 * rows. They also check that codes outside the box set give no strokes and that the stroke width
 * grows with the cell width. Every geometric check is measured against the single fixed Cell.
 */
#include "screen/BoxStrokes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A cell as the screen font gives it at 14 points and 96 dots per inch.
constexpr TPixelRect Cell{24, 46, 12, 23};

// One expectation row. Name is printed by PrintTo and also becomes the generated test name, so it
// must be unique and use only letters, digits and underscores.
struct TBoxRow {
    const char* Name;
    uint8_t Code;
    const char* Edges; // the cell edges the strokes reach: some of "LRTB"
    int Strokes;       // one per single line, two per double line
};

void PrintTo(const TBoxRow& row, std::ostream* out)
{
    *out << row.Name;
}

// Builds the edge letters in the fixed order L, R, T, B, so every Edges string in the table must
// use that order. A stroke counts for an edge only when it lies exactly flush with it: the right
// edge is 24 + 12 = 36, so a stroke with Left 30 and Width 6 sets R.
std::string EdgesReached(const std::vector<TPixelRect>& strokes)
{
    bool left = false, right = false, top = false, bottom = false;
    for (const TPixelRect& s : strokes) {
        left |= s.Left == Cell.Left;
        right |= s.Left + s.Width == Cell.Left + Cell.Width;
        top |= s.Top == Cell.Top;
        bottom |= s.Top + s.Height == Cell.Top + Cell.Height;
    }
    return std::string(left ? "L" : "") + (right ? "R" : "") + (top ? "T" : "") + (bottom ? "B" : "");
}

class BoxStrokes : public testing::TestWithParam<TBoxRow> {};

TEST_P(BoxStrokes, ReachExactlyTheEdgesTheLinesLeaveBy)
{
    const TBoxRow& row = GetParam();
    ASSERT_TRUE(IsBoxDrawingCode(row.Code));

    // The width comes from BoxStrokeWidth rather than a fixed number, so this test keeps holding
    // if the width rule changes.
    const std::vector<TPixelRect> strokes = BoxDrawingStrokes(row.Code, Cell, BoxStrokeWidth(Cell.Width));

    EXPECT_EQ(EdgesReached(strokes), row.Edges);
    EXPECT_EQ(static_cast<int>(strokes.size()), row.Strokes);
    // The edge test only checks equality, so these bounds are what catch a stroke that spills into
    // a neighbouring cell.
    for (const TPixelRect& s : strokes) {
        EXPECT_GT(s.Width, 0);
        EXPECT_GT(s.Height, 0);
        EXPECT_GE(s.Left, Cell.Left);
        EXPECT_GE(s.Top, Cell.Top);
        EXPECT_LE(s.Left + s.Width, Cell.Left + Cell.Width);
        EXPECT_LE(s.Top + s.Height, Cell.Top + Cell.Height);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, BoxStrokes,
                         testing::Values(TBoxRow{"Single_Vertical", 179, "TB", 1},
                                         TBoxRow{"Single_Horizontal", 196, "LR", 1},
                                         TBoxRow{"Double_Horizontal", 205, "LR", 2},
                                         TBoxRow{"Double_Vertical", 186, "TB", 2},
                                         TBoxRow{"TopLeft", 201, "RB", 4},
                                         TBoxRow{"TopRight", 187, "LB", 4},
                                         TBoxRow{"BottomLeft", 200, "RT", 4},
                                         TBoxRow{"BottomRight", 188, "LT", 4},
                                         TBoxRow{"Tee_Right", 204, "RTB", 5},
                                         TBoxRow{"Tee_Left", 185, "LTB", 5},
                                         TBoxRow{"Tee_Down", 203, "LRB", 5},
                                         TBoxRow{"Tee_Up", 202, "LRT", 5}),
                         [](const testing::TestParamInfo<TBoxRow>& info) { return std::string(info.param.Name); });

// A double line running on through a corner into the next cell keeps its two
// strokes in the same rows, so the frame shows no step.
TEST(BoxStrokesJoin, DoubleLineRowsMatchAcrossACorner)
{
    // The cell directly to the right of Cell, on the same row: Left 24 + 12 = 36.
    const int stroke = BoxStrokeWidth(Cell.Width);
    const TPixelRect next{Cell.Left + Cell.Width, Cell.Top, Cell.Width, Cell.Height};
    const std::vector<TPixelRect> corner = BoxDrawingStrokes(201, Cell, stroke);
    const std::vector<TPixelRect> line = BoxDrawingStrokes(205, next, stroke);
    ASSERT_EQ(line.size(), 2u);

    // Each of the line's two strokes needs a stroke from the TopLeft corner (201) that ends
    // exactly at next.Left (36) with the same Top and Height. A stroke that is one pixel off in
    // either row or height fails the check.
    for (const TPixelRect& run : line) {
        bool joined = false;
        for (const TPixelRect& s : corner)
            joined |= s.Left + s.Width == next.Left && s.Top == run.Top && s.Height == run.Height;
        EXPECT_TRUE(joined) << "stroke at row " << run.Top;
    }
}

TEST(BoxStrokesOther, LettersAndBlanksHaveNone)
{
    // The result must be empty whatever the stroke width, so width 1 is enough here.
    for (const uint8_t code : {uint8_t{0}, uint8_t{' '}, uint8_t{'W'}, uint8_t{132}, uint8_t{206}}) {
        EXPECT_FALSE(IsBoxDrawingCode(code)) << int(code);
        EXPECT_TRUE(BoxDrawingStrokes(code, Cell, 1).empty()) << int(code);
    }
}

TEST(BoxStrokesWidth, GrowsWithTheCellAndNeverVanishes)
{
    // These pin the rule at a few points: 1 for cells up to 12 wide, 2 at 14, 3 at 24. A one-pixel
    // cell still gets width 1, never 0.
    EXPECT_EQ(BoxStrokeWidth(1), 1);
    EXPECT_EQ(BoxStrokeWidth(12), 1);
    EXPECT_EQ(BoxStrokeWidth(14), 2);
    EXPECT_EQ(BoxStrokeWidth(24), 3);
}

} // namespace
