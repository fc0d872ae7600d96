#pragma once

#include "screen/BoxStrokes.h"

#include <QColor>
#include <QRect>

#include <cstdint>

class QPainter;

// Fills the strokes of a box-drawing code (BoxDrawingStrokes) in a cell given
// in device pixels.
void FillBoxDrawing(QPainter& painter, uint8_t code, const QRect& cell, int strokeWidth, const QColor& color);
