#pragma once

#include <QColor>
#include <QRect>

#include <cstdint>

class QPainter;

// The line codes of the screen (single 179 and 196, the double lines and their
// corners and junctions) are filled as strokes that reach the cell edges, so
// that neighbouring cells join without gaps whatever the font and pixel ratio.
bool IsBoxDrawingCode(uint8_t code);

// Stroke width in device pixels for cells of the given device width.
int BoxStrokeWidth(int cellWidth);

// Fills the strokes of a box-drawing code in a cell given in device pixels.
void FillBoxDrawing(QPainter& painter, uint8_t code, const QRect& cell, int strokeWidth, const QColor& color);
