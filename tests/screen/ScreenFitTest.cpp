#include "screen/ScreenFit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A fixed-pitch font's cell: about 0.6 and 1.2 times its pixel size, rounded
// up, at 96 dots per inch (14 points: 12 x 23 pixels, 960 x 575 for the grid).
TPixelSize CellAt(int32_t points)
{
    const int pixels = (points * 96 + 71) / 72;
    return {(pixels * 3 + 4) / 5, (pixels * 6 + 4) / 5};
}

struct TFitRow {
    const char* Name;
    TPixelSize Room;
    int32_t Points;
};

void PrintTo(const TFitRow& row, std::ostream* out)
{
    *out << row.Name;
}

class ScreenFit : public testing::TestWithParam<TFitRow> {};

TEST_P(ScreenFit, ChoosesTheLargestFontSizeThatFits)
{
    EXPECT_EQ(FittingFontSize(14, 80, 25, GetParam().Room, CellAt), GetParam().Points);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, ScreenFit,
    testing::Values(TFitRow{"Ample", {1920, 1080}, 14},
                    TFitRow{"Exact", {960, 575}, 14},
                    TFitRow{"OnePixelNarrow", {959, 575}, 13},
                    TFitRow{"OnePixelLow", {960, 574}, 13},
                    // 1366 x 768 at 150 %: 910 x 512 logical pixels, less frame and menu.
                    TFitRow{"ScaledLaptop", {908, 470}, 11},
                    TFitRow{"SmallScreen", {800, 560}, 12},
                    TFitRow{"Tiny", {80, 25}, 1},
                    TFitRow{"Nothing", {0, 0}, 1}),
    [](const testing::TestParamInfo<TFitRow>& info) { return std::string(info.param.Name); });

TEST(ScreenFitSizes, MeasuresOnlyTheSizesItTries)
{
    int measured = 0;
    const auto counting = [&](int32_t points) {
        ++measured;
        return CellAt(points);
    };
    EXPECT_EQ(FittingFontSize(14, 80, 25, {1920, 1080}, counting), 14);
    EXPECT_EQ(measured, 1);
}

} // namespace
