#include "StatusGeometry.h"

#include <algorithm>

int ClientWidthFor(int columnCount)
{
    return StatusColumnPitch * columnCount + StatusMargin;
}

int ColumnLeft(int columnIndex)
{
    return StatusMargin + StatusColumnPitch * columnIndex;
}

int ColumnsFitting(int width)
{
    if (width < ClientWidthFor(1))
        return 0;
    return (width - StatusMargin) / StatusColumnPitch;
}

TStatusFormLayout DefaultStatusFormLayout()
{
    static constexpr TStatusKind kinds[StatusFormSlotCount] = {
        skInput, skOutput, skMarker, skFlag, skCounter, skTimer, skConstant, skInput};
    TStatusFormLayout layout;
    for (int i = 0; i < StatusFormSlotCount; ++i)
        layout.Columns[i] = {kinds[i], 0};
    layout.ColumnCount = StatusMinColumns;
    layout.ClientHeight = StatusMinClientHeight;
    return layout;
}

TStatusSizeLimits StatusSizeLimits(const TWindowRect& workArea, int frameWidth, int frameHeight)
{
    return {std::clamp(ColumnsFitting(workArea.Width() - frameWidth), StatusMinColumns, StatusMaxColumns),
            std::max(workArea.Height() - frameHeight, StatusMinClientHeight)};
}

TWindowRect SnapSizingRect(TWindowRect proposed, TSizingEdge edge, int frameWidth, int frameHeight,
                           const TStatusSizeLimits& limits)
{
    const int columns =
        std::clamp(ColumnsFitting(proposed.Width() - frameWidth), StatusMinColumns, limits.MaxColumns);
    const int width = ClientWidthFor(columns) + frameWidth;
    const int height =
        std::clamp(proposed.Height() - frameHeight, StatusMinClientHeight, limits.MaxClientHeight) + frameHeight;
    if (edge & seLeft)
        proposed.Left = proposed.Right - width;
    if (edge & seRight)
        proposed.Right = proposed.Left + width;
    if (edge & seTop)
        proposed.Top = proposed.Bottom - height;
    if (edge & seBottom)
        proposed.Bottom = proposed.Top + height;
    return proposed;
}

TSizingEdge SizingEdgeOf(const TWindowRect& previous, const TWindowRect& current)
{
    const bool left = current.Left != previous.Left && current.Right == previous.Right;
    const bool top = current.Top != previous.Top && current.Bottom == previous.Bottom;
    return static_cast<TSizingEdge>((left ? seLeft : seRight) | (top ? seTop : seBottom));
}

TWindowPos ClampToWorkArea(TWindowPos position, int width, int height, const TWindowRect& workArea)
{
    if (position.X < workArea.Left)
        position.X = workArea.Left;
    if (position.Y < workArea.Top)
        position.Y = workArea.Top;
    if (position.X + width > workArea.Right)
        position.X = workArea.Right - width;
    if (position.Y + height > workArea.Bottom)
        position.Y = workArea.Bottom - height;
    return position;
}
