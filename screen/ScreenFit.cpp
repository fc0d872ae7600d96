#include "screen/ScreenFit.h"

int32_t FittingFontSize(int32_t points, int32_t columns, int32_t rows, TPixelSize room,
                        const std::function<TPixelSize(int32_t points)>& cellAt)
{
    for (; points > 1; --points) {
        const TPixelSize cell = cellAt(points);
        if (cell.Width * columns <= room.Width && cell.Height * rows <= room.Height)
            break;
    }
    return points;
}
