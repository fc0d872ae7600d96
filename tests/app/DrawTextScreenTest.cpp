/*
 * Renders TDrawTextScreen to images at several device pixel ratios and checks single pixels. The
 * checks cover the image size against the 80 by 25 cell grid, a glyph centred in its cell, blank
 * cells showing only their background, and the main screen's double-line frame joining across cell
 * borders. Grid computes the cell edges in device pixels the same way for every check. RunsAlong
 * finds the strokes of the frame lines, and the Frame fixture builds its stroke checks on those
 * runs. Two single tests check that a font size change is measured again and that Draw paints only
 * the screen area.
 */
#include "app/DrawTextScreen.h"

#include "screen/MainScreen.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace {

constexpr TColorValue Navy = 8388608;
constexpr TColorValue White = 16777215;
constexpr TColorValue Teal = 0x808000;
// The frame tests expect the strokes in this colour and the space around them in NavyPixel.
const QRgb SilverPixel = qRgb(192, 192, 192);
const QRgb NavyPixel = qRgb(0, 0, 128);

// Device pixel edges of the cells, as every renderer at this ratio must lay them out.
struct Grid {
    QSize Cell;
    qreal Ratio;
    // The scaled product is rounded, not a rounded cell scaled. For example, with a cell width of
    // 9 at ratio 1.5, column 1 starts at 14 (13.5 rounded) and column 2 at 27.
    int Left(int column) const { return qRound(column * Cell.width() * Ratio); }
    int Top(int row) const { return qRound(row * Cell.height() * Ratio); }
};

using Runs = std::vector<std::pair<int, int>>;

// Runs [first, last] of pixels equal to colour along a line of pixels: the
// coordinate that moves goes from begin to end (exclusive), the other stays.
Runs RunsAlong(const QImage& image, bool down, int fixed, int begin, int end, QRgb colour)
{
    Runs runs;
    for (int i = begin; i < end; ++i)
        if (image.pixel(down ? fixed : i, down ? i : fixed) == colour) {
            // A new run starts when the previous match was not the pixel just before this one:
            // matches at 3, 4, 5 and 8 give the runs [3,5] and [8,8].
            if (runs.empty() || runs.back().second != i - 1)
                runs.push_back({ i, i });
            else
                runs.back().second = i;
        }
    return runs;
}

bool AllPixels(const QImage& image, const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

class Ratios : public testing::TestWithParam<qreal> {};

TEST_P(Ratios, ImageHoldsTheWholeGridAtTheRatio)
{
    const TDrawTextScreen screen;
    EXPECT_GT(screen.CellWidth(), 0);
    // Cells are taller than wide. The pixel size is counted in logical pixels, and only Render
    // scales by the ratio, with rounding.
    EXPECT_GT(screen.CellHeight(), screen.CellWidth());
    EXPECT_EQ(screen.MeasureCell(), QSize(screen.CellWidth(), screen.CellHeight()));
    EXPECT_EQ(screen.PixelWidth(), 80 * screen.CellWidth());
    EXPECT_EQ(screen.PixelHeight(), 25 * screen.CellHeight());
    const QImage image = screen.Render(GetParam());
    EXPECT_EQ(image.devicePixelRatio(), GetParam());
    EXPECT_EQ(image.size(), QSize(qRound(screen.PixelWidth() * GetParam()), qRound(screen.PixelHeight() * GetParam())));
}

TEST_P(Ratios, NarrowCharacterIsCentredOnItsBackground)
{
    TDrawTextScreen screen;
    screen.Data().SetForegroundColor(White);
    screen.Data().SetBackgroundColor(Navy);
    screen.Data().SetCursorX(10);
    screen.Data().SetCursorY(5);
    screen.Data().WriteText("!");
    const QImage image = screen.Render(GetParam());
    const Grid grid { screen.MeasureCell(), GetParam() };

    // first starts past the cell and last before it, so a cell where nothing is drawn leaves first
    // greater than last and trips the assertion below.
    int first = grid.Left(11);
    int last = grid.Left(10) - 1;
    // Each pixel column of the cell is checked over the full cell height, and any non-navy pixel
    // counts as part of the glyph.
    for (int x = grid.Left(10); x < grid.Left(11); ++x)
        if (!AllPixels(image, QRect(x, grid.Top(5), 1, grid.Top(6) - grid.Top(5)), NavyPixel)) {
            first = std::min(first, x);
            last = std::max(last, x);
        }
    ASSERT_LE(first, last) << "no glyph drawn";
    const int leftMargin = first - grid.Left(10);
    const int rightMargin = grid.Left(11) - 1 - last;
    EXPECT_GT(leftMargin, 0);
    EXPECT_GT(rightMargin, 0);
    // The tolerance is 2 logical pixels in device pixels, so ceil(2 * 1.5) = 3 at ratio 1.5.
    EXPECT_LE(std::abs(leftMargin - rightMargin), static_cast<int>(std::ceil(2 * GetParam())));
    EXPECT_TRUE(AllPixels(image, QRect(grid.Left(10), grid.Top(5), leftMargin, grid.Top(6) - grid.Top(5)), NavyPixel));
}

TEST_P(Ratios, BlankCellsShowOnlyTheirBackground)
{
    TDrawTextScreen screen;
    screen.Data().SetForegroundColor(White);
    screen.Data().SetBackgroundColor(Teal);
    screen.Data().SetCursorY(3);
    // The explicit length keeps the zero byte. Cells 1 to 3 hold a space, a zero byte and 0xFF,
    // between A and B.
    screen.Data().WriteText(std::string("A \0\xFF" "B", 5));
    const QImage image = screen.Render(GetParam());
    const Grid grid { screen.MeasureCell(), GetParam() };
    // This is the RGB pixel that the Teal colour value is expected to render as.
    const QRgb teal = qRgb(0, 128, 128);
    for (int x = 1; x <= 3; ++x)
        EXPECT_TRUE(AllPixels(image, QRect(QPoint(grid.Left(x), grid.Top(3)), QPoint(grid.Left(x + 1) - 1, grid.Top(4) - 1)), teal))
            << "cell " << x;
    // Cell 0 holds A, so it must show more than teal; this shows that the check above can fail.
    EXPECT_FALSE(AllPixels(image, QRect(QPoint(grid.Left(0), grid.Top(3)), QPoint(grid.Left(1) - 1, grid.Top(4) - 1)), teal));
}

// The names come from the ratio times ten: Ratio10, Ratio15 and Ratio20.
INSTANTIATE_TEST_SUITE_P(DrawTextScreen, Ratios, testing::Values(1.0, 1.5, 2.0),
                         [](const auto& info) { return "Ratio" + std::to_string(qRound(info.param * 10)); });

struct FrameCase {
    const char* Name;
    int32_t Points;
    qreal Ratio;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The main screen's frame, scanned in device pixels: the double lines must run
// on across every cell border and meet at the corners and junctions. Where the
// strokes lie is read from plain line cells of the image itself.
class Frame : public testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override
    {
        screen.Data().SetFontSize(GetParam().Points);
        DrawScreenFrame(screen.Data());
        image = screen.Render(GetParam().Ratio);
        // The grid is measured after the font size is set, so its edges match the cells that were
        // just rendered.
        grid = { screen.MeasureCell(), GetParam().Ratio };
    }

    // The two strokes of the horizontal line of a row, at a plain cell.
    Runs Across(int row) const { return RunsAlong(image, true, grid.Left(30), grid.Top(row), grid.Top(row + 1), SilverPixel); }
    // The two strokes of the vertical line of a column, at a plain cell.
    Runs Down(int column) const
    {
        // Column 62's line is checked only between the top line and row 2 and from row 22 to the
        // bottom, so it is sampled at row 1; the side columns are sampled at row 10.
        const int row = column == 62 ? 1 : 10;
        return RunsAlong(image, false, grid.Top(row), grid.Left(column), grid.Left(column + 1), SilverPixel);
    }

    // Every pixel of a horizontal stroke of a row from x0 to x1 (exclusive).
    bool Horizontal(int row, int stroke, int x0, int x1) const
    {
        const auto runs = Across(row);
        // The check needs exactly two strokes at the sampled cell. With any other count it returns
        // false instead of indexing past the runs.
        return runs.size() == 2 && AllPixels(image, QRect(QPoint(x0, runs[stroke].first), QPoint(x1 - 1, runs[stroke].second)), SilverPixel);
    }

    bool Vertical(int column, int stroke, int y0, int y1) const
    {
        const auto runs = Down(column);
        return runs.size() == 2 && AllPixels(image, QRect(QPoint(runs[stroke].first, y0), QPoint(runs[stroke].second, y1 - 1)), SilverPixel);
    }

    int StrokeLeft(int column, int stroke) const { return Down(column).at(stroke).first; }
    // Right and Bottom are one past the last stroke pixel, so they serve directly as exclusive
    // ends for Horizontal and Vertical.
    int StrokeRight(int column, int stroke) const { return Down(column).at(stroke).second + 1; }
    int StrokeTop(int row, int stroke) const { return Across(row).at(stroke).first; }
    int StrokeBottom(int row, int stroke) const { return Across(row).at(stroke).second + 1; }

    TDrawTextScreen screen;
    QImage image;
    Grid grid;
};

TEST_P(Frame, EveryLineHasTwoEqualStrokesApart)
{
    // These rows and columns are the frame's lines. Each must show two strokes of equal thickness
    // with at least one background pixel between them.
    for (const Runs& runs : { Across(0), Across(2), Across(22), Across(24), Down(0), Down(62), Down(79) }) {
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].second - runs[0].first, runs[1].second - runs[1].first);
        EXPECT_GT(runs[1].first, runs[0].second + 1);
    }
}

TEST_P(Frame, TopLineRunsFromCornerToCorner)
{
    // The outer stroke spans from the left side's outer stroke to the right side's. The inner
    // stroke is split at column 62 and runs from inner side stroke to divider stroke on each half.
    EXPECT_TRUE(Horizontal(0, 0, StrokeLeft(0, 0), StrokeRight(79, 1)));
    EXPECT_TRUE(Horizontal(0, 1, StrokeLeft(0, 1), StrokeRight(62, 0)));
    EXPECT_TRUE(Horizontal(0, 1, StrokeLeft(62, 1), StrokeRight(79, 0)));
    // Nothing of the corner reaches outside the outer strokes.
    EXPECT_TRUE(AllPixels(image, QRect(0, 0, StrokeLeft(0, 0), grid.Top(1)), NavyPixel));
    EXPECT_TRUE(AllPixels(image, QRect(0, 0, grid.Left(1), StrokeTop(0, 0)), NavyPixel));
}

TEST_P(Frame, DividersAndBottomLineRunAcross)
{
    for (const int row : { 2, 22, 24 }) {
        // The -1 and +1 make each stroke cover the last or first pixel of the vertical stroke it
        // meets, so a one-pixel gap at a junction fails.
        EXPECT_TRUE(Horizontal(row, 0, StrokeRight(0, 1) - 1, StrokeLeft(62, 0) + 1)) << row;
        EXPECT_TRUE(Horizontal(row, 1, StrokeRight(0, 1) - 1, StrokeLeft(62, 0) + 1)) << row;
        EXPECT_TRUE(Horizontal(row, 0, StrokeRight(62, 1) - 1, StrokeLeft(79, 0) + 1)) << row;
        EXPECT_TRUE(Horizontal(row, 1, StrokeRight(62, 1) - 1, StrokeLeft(79, 0) + 1)) << row;
    }
    // Row 24's lower stroke is its outer one and must cover the whole width, from outer side
    // stroke to outer side stroke.
    EXPECT_TRUE(Horizontal(24, 1, StrokeLeft(0, 0), StrokeRight(79, 1)));
}

TEST_P(Frame, SidesRunFromCornerToCorner)
{
    for (const int column : { 0, 79 }) {
        // The outer stroke is run 0 on the left side and run 1 on the right side. It spans top to
        // bottom, while the inner stroke is checked only between the horizontal lines that cross
        // it.
        EXPECT_TRUE(Vertical(column, column == 0 ? 0 : 1, StrokeTop(0, 0), StrokeBottom(24, 1))) << column;
        const int inner = column == 0 ? 1 : 0;
        EXPECT_TRUE(Vertical(column, inner, StrokeTop(0, 1), StrokeBottom(2, 0))) << column;
        EXPECT_TRUE(Vertical(column, inner, StrokeTop(2, 1), StrokeBottom(22, 0))) << column;
        EXPECT_TRUE(Vertical(column, inner, StrokeTop(22, 1), StrokeBottom(24, 0))) << column;
    }
}

TEST_P(Frame, DividerColumnJoinsItsLines)
{
    for (const int stroke : { 0, 1 }) {
        EXPECT_TRUE(Vertical(62, stroke, StrokeTop(0, 1), StrokeBottom(2, 0)));
        EXPECT_TRUE(Vertical(62, stroke, StrokeTop(22, 1), StrokeBottom(24, 0)));
    }
    // Between the junctions the inner horizontal strokes are broken for the branch.
    const int between = (StrokeRight(62, 0) + StrokeLeft(62, 1)) / 2;
    EXPECT_EQ(image.pixel(between, StrokeTop(0, 1)), NavyPixel);
    EXPECT_EQ(image.pixel(between, StrokeTop(2, 0)), NavyPixel);
}

INSTANTIATE_TEST_SUITE_P(DrawTextScreen, Frame,
                         testing::Values(FrameCase { "Size14Ratio1", 14, 1.0 }, FrameCase { "Size14Ratio2", 14, 2.0 },
                                         FrameCase { "Size14Ratio15", 14, 1.5 }, FrameCase { "Size9Ratio1", 9, 1.0 },
                                         FrameCase { "Size30Ratio125", 30, 1.25 }),
                         [](const auto& info) { return info.param.Name; });

TEST(DrawTextScreen, FontSizeChangeIsMeasuredAgain)
{
    TDrawTextScreen screen;
    const int width = screen.CellWidth();
    screen.Data().SetFontSize(28);
    // At 28 points the width should be about twice the default, within one pixel either way. This
    // holds only if CellWidth is measured again after SetFontSize.
    EXPECT_GE(screen.CellWidth(), 2 * width - 1);
    EXPECT_LE(screen.CellWidth(), 2 * width + 1);
}

TEST(DrawTextScreen, DrawPaintsOnlyTheScreenArea)
{
    const TDrawTextScreen screen;
    // The image has five extra columns and rows filled red around the screen area. They must stay
    // red, while the default screen paints its area black.
    QImage image(screen.PixelWidth() + 5, screen.PixelHeight() + 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    screen.Draw(image);
    EXPECT_TRUE(AllPixels(image, QRect(0, 0, screen.PixelWidth(), screen.PixelHeight()), qRgb(0, 0, 0)));
    EXPECT_TRUE(AllPixels(image, QRect(screen.PixelWidth(), 0, 5, image.height()), qRgb(255, 0, 0)));
    EXPECT_TRUE(AllPixels(image, QRect(0, screen.PixelHeight(), image.width(), 5), qRgb(255, 0, 0)));
}

} // namespace
