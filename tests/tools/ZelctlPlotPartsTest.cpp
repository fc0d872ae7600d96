#include "PlotChoice.h"
#include "PlotColumns.h"
#include "PlotTicks.h"
#include "PlotTrace.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_NEAR(axis.Ticks.back(), row.Max, 1e-9);
}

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
    EXPECT_EQ(PlotTickLabel(-1e-12, 0.1), "0.0");
}

const auto Identity = [](uint16_t v) { return static_cast<double>(v); };

// Thousands of rows in three pixel columns give a few points per column.
TEST(PlotWordTrace, RowsInOneColumnBecomeItsFirstLowestHighestAndLast)
{
    TPlotColumns columns(1, 3, 0, 2999);
    for (int i = 0; i < 3000; ++i)
        columns.Add(i, {static_cast<uint16_t>(i == 0 ? 50 : i == 1000 ? 7 : i == 1500 ? 900 : i == 2999 ? 60 : 100)});

    const auto lines = PlotWordTrace(columns, 0, 10, Identity);

    const std::vector<std::vector<TPlotPoint>> expected = {
        {{10.5, 50}, {10.5, 100}, {11.5, 100}, {11.5, 7}, {11.5, 900}, {11.5, 100}, {12.5, 100}, {12.5, 60}}};
    EXPECT_EQ(lines, expected);
}

// A flat trace is two points however long; a stretch of gaps breaks it.
TEST(PlotWordTrace, FlatStretchesAreTwoPointsAndGapsBreakTheLine)
{
    TPlotColumns columns(1, 100, 0, 99);
    for (int i = 0; i < 100; ++i)
        if (i >= 40 && i < 50)
            columns.AddGap(i);
        else
            columns.Add(i, {5});

    const auto lines = PlotWordTrace(columns, 0, 0, Identity);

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

    const std::vector<std::pair<int, int>> expected = {{10, 30}, {50, 70}, {90, 91}};
    EXPECT_EQ(PlotOnRuns(columns, 0), expected);
}

TEST(PlotChoice, KeepsTheKindsAndTheOperandsNamedByLettersAndNumber)
{
    const TPlotChoice choice({skInput}, {"c5", "KT3"});
    for (const char* kept : {"I01", "I32", "C05", "KT03"})
        EXPECT_TRUE(choice.Keeps(kept)) << kept;
    for (const char* left : {"O01", "C06", "C50", "KC03", "K03"})
        EXPECT_FALSE(choice.Keeps(left)) << left;
    EXPECT_EQ(choice.Missing({"I01", "C05"}), std::vector<std::string> {"KT3"});
}

TEST(PlotChoice, OperandListsNameTheFirstEntryThatIsNoOperand)
{
    std::string bad;
    EXPECT_EQ(ParsePlotOperands("I01,c5,kt16", bad), (std::vector<std::string> {"I01", "c5", "kt16"}));
    for (const auto& [text, first] : std::vector<std::pair<std::string, std::string>> {
             {"I01,X5,Y", "X5"}, {"I01,,C02", ""}, {"C0", "C0"}, {"I1a", "I1a"}, {"", ""}, {"M", "M"}}) {
        bad = "unchanged";
        EXPECT_FALSE(ParsePlotOperands(text, bad)) << text;
        EXPECT_EQ(bad, first) << text;
    }
}

} // namespace
