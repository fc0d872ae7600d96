#pragma once

#include <cstdint>
#include <vector>

// A rectangle in device pixels: its top left corner and its extent.
struct TPixelRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

inline bool operator==(const TPixelRect& a, const TPixelRect& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

// The line codes of the screen (single 179 and 196, the double lines and their
// corners and junctions) are filled as strokes that reach the cell edges, so
// that neighbouring cells join without gaps whatever the font and pixel ratio.
// Every window toolkit fills these rectangles itself.
bool IsBoxDrawingCode(uint8_t code);

// Stroke width in device pixels for cells of the given device width.
int BoxStrokeWidth(int cellWidth);

// The strokes of a box-drawing code in a cell given in device pixels; none
// for any other code.
std::vector<TPixelRect> BoxDrawingStrokes(uint8_t code, const TPixelRect& cell, int strokeWidth);
