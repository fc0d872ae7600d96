/*
 * Checks the pure geometry of the status window. It covers how many 165-pixel columns fit a client
 * width, the width and left edge of each column, and the default layout. It covers how a dragged
 * outer rectangle snaps to whole columns and a minimum height, and the limits a work area sets. It
 * covers the widths that stay whole columns after the window manager scales and steps them, which
 * edge a change of rectangle implies, and where a window is pushed to stay on the work area.
 * Rectangles are the left, top, right and bottom of the outer frame.
 */
#include "status/StatusGeometry.h"

#include "tests/common/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct ColumnsFittingRow {
    std::string Name;
    int Width;
    int Columns;
};

class ColumnsFittingTest : public testing::TestWithParam<ColumnsFittingRow> {};

TEST_P(ColumnsFittingTest, GivesTheLargestCountThatFits)
{
    EXPECT_EQ(ColumnsFitting(GetParam().Width), GetParam().Columns);
}

// Widths go 5 + 165 · n: 170 is the first width with one column, and 169 has none. 1490 gives 9,
// so the count is not capped at eight here, unlike in snapping and limits.
INSTANTIATE_TEST_SUITE_P(Widths, ColumnsFittingTest,
                         testing::Values(ColumnsFittingRow{"Zero", 0, 0}, ColumnsFittingRow{"JustBelowOne", 169, 0},
                                         ColumnsFittingRow{"One", 170, 1}, ColumnsFittingRow{"JustBelowTwo", 334, 1},
                                         ColumnsFittingRow{"Two", 335, 2}, ColumnsFittingRow{"BetweenTwoAndThree", 499, 2},
                                         ColumnsFittingRow{"Eight", 1325, 8},
                                         ColumnsFittingRow{"BeyondEight", 1490, 9}),
                         RowName());

// A column starts at 5 + 165 · index, so column 7 starts at 1160. Every width ClientWidthFor gives
// must fit exactly its own count.
TEST(StatusGeometryTest, ColumnPositionsFollowThePitch)
{
    EXPECT_EQ(ClientWidthFor(2), 335);
    EXPECT_EQ(ClientWidthFor(8), 1325);
    EXPECT_EQ(ColumnLeft(0), 5);
    EXPECT_EQ(ColumnLeft(7), 1160);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(ColumnsFitting(ClientWidthFor(n)), n) << n;
}

// The eight slots hold the kinds in order, with input again last. Only the first two are shown, at
// a client height of 128.
TEST(StatusGeometryTest, DefaultLayoutShowsInputAndOutputOfEightSlots)
{
    const TStatusFormLayout layout = DefaultStatusFormLayout();
    const TStatusKind kinds[] = {skInput, skOutput, skMarker, skFlag, skCounter, skTimer, skConstant, skInput};
    for (int i = 0; i < StatusFormSlotCount; ++i) {
        EXPECT_EQ(layout.Columns[i].Kind, kinds[i]) << i;
        EXPECT_EQ(layout.Columns[i].TopIndex, 0) << i;
    }
    EXPECT_EQ(layout.ColumnCount, 2);
    EXPECT_EQ(layout.ClientHeight, 128);
}

// A window with a frame of 8 by 30 pixels whose client area is 335 x 200 at
// (100, 50); the rows drag one edge to the proposed rectangle.
constexpr int FrameWidth = 8;
// A proposed right of 100 + 560 + 8 thus means a client width of 560.
constexpr int FrameHeight = 30;

struct SnapRow {
    std::string Name;
    TSizingEdge Edge;
    TWindowRect Proposed;
    TWindowRect Expected;
};

class SnapSizingTest : public testing::TestWithParam<SnapRow> {};

// A width of 560 snaps to three columns (500), 200 rises to the two-column minimum (335), and 2000
// stops at eight (1325). A left drag keeps the right edge: 443 + 300 − 8 = 735 becomes four
// columns, so the left edge is 443 − 665 − 8. A height under 128 becomes 128. This moves the top
// when the top was dragged, and the bottom otherwise.
TEST_P(SnapSizingTest, SnapsToWholeColumnsAndMinimumHeight)
{
    EXPECT_EQ(SnapSizingRect(GetParam().Proposed, GetParam().Edge, FrameWidth, FrameHeight), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SnapSizingTest,
    testing::Values(
        SnapRow{"RightBetweenColumns", seRight, {100, 50, 100 + 560 + 8, 280}, {100, 50, 100 + 500 + 8, 280}},
        SnapRow{"RightBelowTwoColumns", seRight, {100, 50, 100 + 200 + 8, 280}, {100, 50, 100 + 335 + 8, 280}},
        SnapRow{"RightBeyondEightColumns", seRight, {100, 50, 100 + 2000 + 8, 280}, {100, 50, 100 + 1325 + 8, 280}},
        SnapRow{"LeftBetweenColumns", seLeft, {-300, 50, 443, 280}, {443 - 665 - 8, 50, 443, 280}},
        SnapRow{"LeftBelowTwoColumns", seLeft, {300, 50, 443, 280}, {443 - 335 - 8, 50, 443, 280}},
        SnapRow{"BottomTooLow", seBottom, {100, 50, 443, 50 + 60 + 30}, {100, 50, 443, 50 + 128 + 30}},
        SnapRow{"BottomHigher", seBottom, {100, 50, 443, 50 + 400 + 30}, {100, 50, 443, 50 + 400 + 30}},
        SnapRow{"TopTooLow", seTop, {100, 200, 443, 280}, {100, 280 - 128 - 30, 443, 280}},
        SnapRow{"TopLeftCorner", seTopLeft, {0, 240, 443, 280}, {443 - 335 - 8, 280 - 128 - 30, 443, 280}},
        SnapRow{"TopRightCorner", seTopRight, {100, 0, 100 + 700 + 8, 280}, {100, 0, 100 + 665 + 8, 280}},
        SnapRow{"BottomLeftCorner", seBottomLeft, {-1000, 50, 443, 100}, {443 - 1325 - 8, 50, 443, 50 + 128 + 30}},
        SnapRow{"BottomRightCorner", seBottomRight, {100, 50, 100 + 1000 + 8, 50 + 300 + 30},
                {100, 50, 100 + 995 + 8, 50 + 300 + 30}}),
    RowName());

struct LimitsRow {
    std::string Name;
    TWindowRect WorkArea;
    TStatusSizeLimits Expected;
};

class SizeLimitsTest : public testing::TestWithParam<LimitsRow> {};

// The frame (8 x 30 here) counts against the work area.
TEST_P(SizeLimitsTest, WorkAreaBoundsColumnsAndHeight)
{
    // The free width is the work area's width less 8. So 1912 still caps at eight columns, 1324
    // holds seven, and 632 holds three. The free height is the area's height less 30. Below two
    // columns or 128 pixels, the limits stay at two and 128, as the last row shows.
    EXPECT_EQ(StatusSizeLimits(GetParam().WorkArea, FrameWidth, FrameHeight), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SizeLimitsTest,
    testing::Values(LimitsRow{"Wide", {0, 0, 1920, 1050}, {8, 1020, {}}},
                    LimitsRow{"JustEightColumns", {100, 0, 100 + 1325 + 8, 600}, {8, 570, {}}},
                    LimitsRow{"OnePixelShortOfEight", {0, 0, 1325 + 7, 600}, {7, 570, {}}},
                    LimitsRow{"SmallScreen", {0, 0, 640, 480}, {3, 450, {}}},
                    LimitsRow{"NarrowerThanTwoColumns", {0, 0, 300, 100}, {2, 128, {}}}),
    RowName());

// 1366 x 768 at 150 % is 911 x 512: five columns of 248 screen pixels each
// fit beside a frame of 2, six do not.
TEST(StatusSizeLimitsTest, ScaledLaptopScreenHoldsFiveColumns)
{
    // The frame of 2 by 20 leaves 492 of the 512 pixels for the height. The scaled widths are
    // returned as part of the limits.
    const TStatusWidths widths(1.5);
    EXPECT_EQ(StatusSizeLimits({0, 0, 911, 512}, 2, 20, widths), (TStatusSizeLimits{5, 492, widths}));
}

// A drag beyond the limits stops at them.
TEST(SnapSizingLimitsTest, DragStopsAtTheLimits)
{
    // With three columns and a height of 400 allowed, a drag to 1000 by 900 ends at 500 by 400.
    const TStatusSizeLimits limits{3, 400, {}};
    EXPECT_EQ(SnapSizingRect({100, 50, 100 + 1000 + 8, 50 + 900 + 30}, seBottomRight, FrameWidth, FrameHeight, limits),
              (TWindowRect{100, 50, 100 + 500 + 8, 50 + 400 + 30}));
}

// A window manager as ICCCM has it, in the screen's pixels: a width is
// raised to the minimum, then rounded down to base + k · step.
int WindowManagerWidth(int width, int minimum, int base, int step)
{
    // For example, 760 with base 8, step 248 and minimum 504 gives 8 + (760 − 8) / 248 · 248 =
    // 752, in integer division.
    width = std::max(width, minimum);
    return base + (width - base) / step * step;
}

int ToDevice(int width, double ratio)
{
    // Rounds halves away from zero, so 247.5 becomes 248.
    return static_cast<int>(std::lround(width * ratio));
}

class StatusWidthsTest : public testing::TestWithParam<double> {};

// What the window is told reaches the window manager in the screen's pixels;
// the minimum must be a whole number of steps above the base, or the manager
// rounds it down to fewer columns, and every count asked for must come back
// as a width of that many columns.
TEST_P(StatusWidthsTest, WindowManagerGivesTheColumnsAskedFor)
{
    // Each column count is converted to device pixels, passed through the manager's
    // minimum-and-step rounding, and converted back to toolkit pixels. The result must still hold
    // that many columns. The reported width must be one IsWhole accepts, while a width four pixels
    // larger is not.
    const double ratio = GetParam();
    const TStatusWidths widths(ratio);
    const int base = ToDevice(widths.Base(), ratio);
    const int step = ToDevice(widths.Step(), ratio);
    const int minimum = ToDevice(widths.WidthFor(StatusMinColumns), ratio);
    EXPECT_EQ(minimum, base + 2 * step);
    for (int columns = StatusMinColumns; columns <= StatusMaxColumns; ++columns) {
        const int given = WindowManagerWidth(ToDevice(widths.WidthFor(columns), ratio), minimum, base, step);
        EXPECT_EQ(given, base + columns * step) << columns;
        const int reported = static_cast<int>(std::lround(given / ratio));
        EXPECT_EQ(ColumnsFitting(reported), columns) << columns;
        EXPECT_TRUE(widths.IsWhole(reported)) << reported;
        EXPECT_TRUE(widths.IsWhole(widths.WidthFor(columns))) << columns;
        EXPECT_FALSE(widths.IsWhole(widths.WidthFor(columns) + 4)) << columns;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, StatusWidthsTest, testing::Values(1.0, 1.1, 1.25, 1.33, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0));

TEST(StatusWidthsTest, AtRatioOneTheyAreTheWidthsOfTheColumns)
{
    // A default-constructed TStatusWidths works at ratio 1. Its base and step equal the plain
    // margin and pitch, and only exact column widths count as whole.
    const TStatusWidths widths;
    EXPECT_EQ(widths.Base(), StatusMargin);
    EXPECT_EQ(widths.Step(), StatusColumnPitch);
    for (int columns = StatusMinColumns; columns <= StatusMaxColumns; ++columns)
        EXPECT_EQ(widths.WidthFor(columns), ClientWidthFor(columns));
    EXPECT_FALSE(widths.IsWhole(ClientWidthFor(2) + 1));
}

// At 150 % a column is 247.5 screen pixels: steps of 248 from a base of 8 give
// 504 for two columns (503 was rounded down to one), 752 for three, which the
// toolkit reports as 501 and asks for with 501.
TEST(StatusWidthsTest, AtOneAndAHalfTheMinimumIsTwoStepsAboveTheBase)
{
    const TStatusWidths widths(1.5);
    EXPECT_EQ(widths.Base(), 5);
    EXPECT_EQ(widths.WidthFor(2), 336);
    EXPECT_EQ(widths.WidthFor(3), 501);
    EXPECT_TRUE(widths.IsWhole(501));
    EXPECT_FALSE(widths.IsWhole(335));
    // With no frame and limits of eight columns and 1000 pixels, a whole width is kept as it is.
    // 500 rounds up to 501 and 340 rounds down to 336, the nearest widths of three and two
    // columns.
    EXPECT_EQ(SnapSizingRect({0, 0, 501, 200}, seBottomRight, 0, 0, {8, 1000, widths}), (TWindowRect{0, 0, 501, 200}));
    EXPECT_EQ(SnapSizingRect({0, 0, 500, 200}, seBottomRight, 0, 0, {8, 1000, widths}), (TWindowRect{0, 0, 501, 200}));
    EXPECT_EQ(SnapSizingRect({0, 0, 340, 200}, seBottomRight, 0, 0, {8, 1000, widths}), (TWindowRect{0, 0, 336, 200}));
}

struct EdgeRow {
    std::string Name;
    TWindowRect Current;
    TSizingEdge Expected;
};

class SizingEdgeTest : public testing::TestWithParam<EdgeRow> {};

TEST_P(SizingEdgeTest, TellsTheDraggedEdgesFromTheRectangles)
{
    // The previous rectangle is a 335 by 128 window at (100, 50).
    const TWindowRect previous{100, 50, 435, 178};
    EXPECT_EQ(SizingEdgeOf(previous, GetParam().Current), GetParam().Expected);
}

// A moved left edge gives a left variant, and a moved top gives a top variant. Otherwise the
// answer is seBottomRight, including when the window only moved and kept its size, or did not
// change at all.
INSTANTIATE_TEST_SUITE_P(Changes, SizingEdgeTest,
                         testing::Values(EdgeRow{"RightMoved", {100, 50, 600, 178}, seBottomRight},
                                         EdgeRow{"LeftMoved", {20, 50, 435, 178}, seBottomLeft},
                                         EdgeRow{"TopMoved", {100, 10, 435, 178}, seTopRight},
                                         EdgeRow{"TopLeftMoved", {20, 10, 435, 178}, seTopLeft},
                                         EdgeRow{"BottomMoved", {100, 50, 435, 300}, seBottomRight},
                                         EdgeRow{"WholeWindowMoved", {0, 0, 335, 128}, seBottomRight},
                                         EdgeRow{"Unchanged", {100, 50, 435, 178}, seBottomRight}),
                         RowName());

struct ClampRow {
    std::string Name;
    TWindowPos Position;
    int Width;
    int Height;
    TWindowPos Expected;
};

class ClampToWorkAreaTest : public testing::TestWithParam<ClampRow> {};

// A work area of 1000 x 700 at (0, 30), as with a task bar at the top.
TEST_P(ClampToWorkAreaTest, KeepsTheWindowOnTheWorkArea)
{
    const TWindowRect workArea{0, 30, 1000, 730};
    const ClampRow& row = GetParam();
    EXPECT_EQ(ClampToWorkArea(row.Position, row.Width, row.Height, workArea), row.Expected);
}

// A window past an edge is moved back by the amount it overruns. So 900 + 343 > 1000 gives 657,
// and 700 + 158 > 730 gives 572. When the window is wider or taller than the area, its right or
// bottom edge is set on the area's edge, so the left or top goes off the area: 1000 − 1333 = −333.
INSTANTIATE_TEST_SUITE_P(Positions, ClampToWorkAreaTest,
                         testing::Values(ClampRow{"Inside", {200, 100}, 343, 158, {200, 100}},
                                         ClampRow{"LeftOfArea", {-50, 100}, 343, 158, {0, 100}},
                                         ClampRow{"AboveArea", {200, 0}, 343, 158, {200, 30}},
                                         ClampRow{"PastRightEdge", {900, 100}, 343, 158, {657, 100}},
                                         ClampRow{"PastBottomEdge", {200, 700}, 343, 158, {200, 572}},
                                         ClampRow{"PastBothCorners", {-50, 5000}, 343, 158, {0, 572}},
                                         ClampRow{"WiderThanArea", {100, 100}, 1333, 158, {-333, 100}},
                                         ClampRow{"TallerThanArea", {100, 100}, 343, 900, {100, -170}}),
                         RowName());

} // namespace
