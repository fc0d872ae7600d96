/*
 * Tests the plotting parts of zelctl in-process, without running the program: axis tick choice and
 * tick labels, turning many recorded rows into few points per pixel column, on-state runs, the
 * operand choice and its parsing, and the SVG path writer. Each test fills TPlotColumns or
 * TPlotScene by hand and compares the result with numbers worked out beforehand. The SVG test
 * reads the written path data back through the recording-file helpers, so it checks what a viewer
 * would draw rather than the exact text.
 */
#include "tests/common/RowName.h"
#include "tests/tools/PlotRecordingFiles.h"
#include "tools/zelctl/plot/PlotChoice.h"
#include "tools/zelctl/plot/PlotColumns.h"
#include "tools/zelctl/plot/PlotSvg.h"
#include "tools/zelctl/plot/PlotTicks.h"
#include "tools/zelctl/plot/PlotTrace.h"

#include <gtest/gtest.h>

namespace {

// Low and High are the range the values span and MinStep the finest step they can take; Min, Max
// and Step are the axis expected for them.
struct TAxisRow {
    std::string Name;
    double Low, High, MinStep;
    double Min, Max, Step;
};

class PlotAxis : public testing::TestWithParam<TAxisRow> {};

// Ticks at 1, 2 or 5 times a power of ten, at least three, around the values.
TEST_P(PlotAxis, TicksAreNiceAndSeveral)
{
    const TAxisRow& row = GetParam();
    const TPlotAxis axis = NicePlotAxis(row.Low, row.High, 6, row.MinStep);
    EXPECT_DOUBLE_EQ(axis.Min, row.Min);
    EXPECT_DOUBLE_EQ(axis.Max, row.Max);
    EXPECT_DOUBLE_EQ(axis.Step, row.Step);
    ASSERT_GE(axis.Ticks.size(), 3u);
    EXPECT_DOUBLE_EQ(axis.Ticks.front(), row.Min);
    // Only the last tick is compared within 1e-9, while the first is compared as a double.
    EXPECT_NEAR(axis.Ticks.back(), row.Max, 1e-9);
}

// Worked rows: 0.3 to 12.7 widens to 0 to 15 at step 5 (ticks 0, 5, 10, 15); a flat 7 is widened
// one step each way to 6 to 8; a flat 0 goes up to 2 and not below zero; 1.2 to 1.5 keeps the
// tenth as its step.
INSTANTIATE_TEST_SUITE_P(Rows, PlotAxis,
                         testing::Values(TAxisRow {"Counter", 0, 500, 1, 0, 500, 100},
                                         TAxisRow {"TimerSeconds", 0, 100, 0.1, 0, 100, 20},
                                         TAxisRow {"OddRange", 0.3, 12.7, 0.1, 0, 15, 5},
                                         TAxisRow {"FlatCounter", 7, 7, 1, 6, 8, 1},
                                         TAxisRow {"FlatAtZero", 0, 0, 1, 0, 2, 1},
                                         TAxisRow {"TenthsOfSeconds", 1.2, 1.5, 0.1, 1.2, 1.5, 0.1}),
                         RowName());

TEST(PlotTickLabel, HasTheDecimalsOfItsStep)
{
    EXPECT_EQ(PlotTickLabel(200, 100), "200");
    EXPECT_EQ(PlotTickLabel(1.5, 0.5), "1.5");
    EXPECT_EQ(PlotTickLabel(0.3, 0.1), "0.3");
    // A value a rounding error below zero still prints as "0.0" with the one decimal of its step,
    // not with a minus sign.
    EXPECT_EQ(PlotTickLabel(-1e-12, 0.1), "0.0");
}

// Plots each word as its raw number, so expected y values equal the row values.
const auto Identity = [](uint16_t v) { return static_cast<double>(v); };

// Thousands of rows in three pixel columns give a few points per column.
TEST(PlotWordTrace, RowsInOneColumnBecomeItsFirstLowestHighestAndLast)
{
    // 3000 rows over times 0 to 2999 in three columns, 1000 rows per column: 50 opens the first, 7
    // and 900 fall in the second, 60 closes the third, all else is 100.
    TPlotColumns columns(1, 3, 0, 2999);
    for (int i = 0; i < 3000; ++i)
        columns.Add(i, {static_cast<uint16_t>(i == 0 ? 50 : i == 1000 ? 7 : i == 1500 ? 900 : i == 2999 ? 60 : 100)});

    // The x offset of 10 puts the three columns at x 10.5, 11.5 and 12.5.
    const auto lines = PlotWordTrace(columns, 0, 10, Identity);

    // Each column after the first starts at the previous column's last value, so a change is drawn
    // level and then upright; within a column, values in row order with repeats dropped: 50,100
    // then 7,900,100 then 100,60.
    const std::vector<std::vector<TPlotPoint>> expected = {
        {{10.5, 50}, {10.5, 100}, {11.5, 100}, {11.5, 7}, {11.5, 900}, {11.5, 100}, {12.5, 100}, {12.5, 60}}};
    EXPECT_EQ(lines, expected);
}

// A flat trace is two points however long; a stretch of gaps breaks it.
TEST(PlotWordTrace, FlatStretchesAreTwoPointsAndGapsBreakTheLine)
{
    // Rows 40 to 49 are gaps, every other row holds 5.
    TPlotColumns columns(1, 100, 0, 99);
    for (int i = 0; i < 100; ++i)
        if (i >= 40 && i < 50)
            columns.AddGap(i);
        else
            columns.Add(i, {5});

    const auto lines = PlotWordTrace(columns, 0, 0, Identity);

    // With offset 0, each unbroken stretch shrinks to its first and last column: 0.5 to 39.5, then
    // 50.5 to 99.5.
    const std::vector<std::vector<TPlotPoint>> expected = {{{0.5, 5}, {39.5, 5}}, {{50.5, 5}, {99.5, 5}}};
    EXPECT_EQ(lines, expected);
}

// A state holds from one row to the next, also across columns without rows,
// and ends at a gap and at the last row.
TEST(PlotOnRuns, AStateHoldsUntilTheNextRowOrAGap)
{
    TPlotColumns columns(1, 100, 0, 99);
    columns.Add(10, {1});
    columns.Add(30, {0});
    columns.Add(50, {1});
    columns.AddGap(70);
    columns.Add(90, {1});

    // On at 10 until the off row at 30; on at 50 until the gap at 70; on at 90, the last row, ends
    // one column later at 91.
    const std::vector<std::pair<int, int>> expected = {{10, 30}, {50, 70}, {90, 91}};
    EXPECT_EQ(PlotOnRuns(columns, 0), expected);
}

TEST(PlotChoice, KeepsTheKindsAndTheOperandsNamedByLettersAndNumber)
{
    // Kinds keep every input; operands match by letters and number, ignoring case and leading
    // zeros, so "c5" keeps C05 but not C50, and "KT3" keeps KT03 but not KC03 or K03.
    const TPlotChoice choice({skInput}, {"c5", "KT3"});
    for (const char* kept : {"I01", "I32", "C05", "KT03"})
        EXPECT_TRUE(choice.Keeps(kept)) << kept;
    for (const char* left : {"O01", "C06", "C50", "KC03", "K03"})
        EXPECT_FALSE(choice.Keeps(left)) << left;
    // Missing lists chosen operands absent from the given names, spelled as they were given.
    EXPECT_EQ(choice.Missing({"I01", "C05"}), std::vector<std::string> {"KT3"});
}

TEST(PlotChoice, OperandListsNameTheFirstEntryThatIsNoOperand)
{
    std::string bad;
    // On success the entries come back as written, case kept.
    EXPECT_EQ(ParsePlotOperands("I01,c5,kt16", bad), (std::vector<std::string> {"I01", "c5", "kt16"}));
    for (const auto& [text, first] : std::vector<std::pair<std::string, std::string>> {
             {"I01,X5,Y", "X5"}, {"I01,,C02", ""}, {"C0", "C0"}, {"I1a", "I1a"}, {"", ""}, {"M", "M"}}) {
        // Reset each time, so the check proves bad was written, also when the first bad entry is
        // the empty string.
        bad = "unchanged";
        // Fails on a letter that names no operand, an empty entry or text, number zero, trailing
        // letters, or no number at all.
        EXPECT_FALSE(ParsePlotOperands(text, bad)) << text;
        EXPECT_EQ(bad, first) << text;
    }
}

// The SVG's short relative path data lead to the scene's points, to a
// tenth of a pixel, lines of one style joined into one path.
TEST(PlotSvg, PathDataRetraceTheScenesLines)
{
    TPlotScene scene;
    scene.Width = 300;
    scene.Height = 200;
    const TPlotColour red {200, 0, 0};
    // The first two lines share colour and width 1.5, so they join in one path; the third, of
    // another colour and no width given, makes a second path.
    scene.Lines = {{{{10.5, 20}, {10.5, 25.25}, {40.5, 25.25}, {41.5, 3.5}, {41.5, 150}}, red, 1.5},
                   {{{5, 190}, {250, 190}}, red, 1.5},
                   {{{0.5, 0.5}, {299.5, 199.5}}, TPlotColour {1, 2, 3}}};

    const std::vector<TSvgElement> paths = SvgElements(PlotSvg(scene), "path");

    ASSERT_EQ(paths.size(), 2u);
    // 200 as two hex digits is c8.
    EXPECT_EQ(SvgAttribute(paths[0].Attributes, "stroke"), "#c80000");
    EXPECT_EQ(SvgAttribute(paths[0].Attributes, "stroke-width"), "1.5");
    const std::vector<std::vector<std::pair<double, double>>> first = {
        {{10.5, 20}, {10.5, 25.3}, {40.5, 25.3}, {41.5, 3.5}, {41.5, 150}}, {{5, 190}, {250, 190}}};
    const auto drawn = SvgPathPolylines(SvgAttribute(paths[0].Attributes, "d"));
    ASSERT_EQ(drawn.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(drawn[i].size(), first[i].size());
        for (std::size_t j = 0; j < first[i].size(); ++j) {
            EXPECT_NEAR(drawn[i][j].first, first[i][j].first, 1e-9) << i << ", " << j;
            EXPECT_NEAR(drawn[i][j].second, first[i][j].second, 1e-9) << i << ", " << j;
        }
    }
    EXPECT_EQ(SvgPathPolylines(SvgAttribute(paths[1].Attributes, "d")),
              (std::vector<std::vector<std::pair<double, double>>> {{{0.5, 0.5}, {299.5, 199.5}}}));
}

} // namespace
