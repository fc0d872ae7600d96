#pragma once

#include <cstdint>
#include <functional>

// A width and a height in pixels.
struct TPixelSize {
    int Width = 0;
    int Height = 0;
};

// The largest font size from points down to 1 at which a grid of columns x
// rows cells, each of cellAt(size), fits into room; 1 when none does. The
// screen shrinks by whole font sizes, so that it is drawn with the font itself
// rather than scaled.
int32_t FittingFontSize(int32_t points, int32_t columns, int32_t rows, TPixelSize room,
                        const std::function<TPixelSize(int32_t points)>& cellAt);
