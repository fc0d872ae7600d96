/*
 * Fills each stroke rectangle that BoxDrawingStrokes computes for a cell, after converting the
 * QRect into the screen layer's TPixelRect.
 */
#include "app/BoxDrawing.h"

#include <QPainter>

void FillBoxDrawing(QPainter& painter, uint8_t code, const QRect& cell, int strokeWidth, const QColor& color)
{
    const TPixelRect area{cell.left(), cell.top(), cell.width(), cell.height()};
    for (const TPixelRect& stroke : BoxDrawingStrokes(code, area, strokeWidth))
        painter.fillRect(stroke.Left, stroke.Top, stroke.Width, stroke.Height, color);
}
