#include "status/StatusGeometry.h"

#include <algorithm>
#include <cmath>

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

// The toolkit rounds to whole pixels both ways, as these do.
int TStatusWidths::ToDevice(int width) const
{
    return static_cast<int>(std::lround(width * FRatio));
}

int TStatusWidths::FromDevice(int deviceWidth) const
{
    return static_cast<int>(std::lround(deviceWidth * (1.0 / FRatio)));
}

// The first step from the pitch up and base from the margin up whose widths
// hold their columns, and whose minimum the toolkit passes on as exactly two
// steps above the base. At some ratios (2.5) no base does with the pitch as
// the step, but one with a step a pixel longer does. Should none do (none of
// the ratios the tests try), pitch and margin stay, and the window snaps its
// width itself.
TStatusWidths::TStatusWidths(double ratio) : FRatio(ratio)
{
    for (int step = StatusColumnPitch; step <= StatusColumnPitch + 2; ++step) {
        for (int base = StatusMargin; base < StatusMargin + StatusColumnPitch; ++base) {
            if (Fits(base, step)) {
                FBase = base;
                FStep = step;
                FDeviceBase = ToDevice(base);
                FDeviceStep = ToDevice(step);
                return;
            }
        }
    }
    FDeviceBase = ToDevice(FBase);
    FDeviceStep = ToDevice(FStep);
}

bool TStatusWidths::Fits(int base, int step) const
{
    TStatusWidths candidate = *this;
    candidate.FDeviceBase = ToDevice(base);
    candidate.FDeviceStep = ToDevice(step);
    if (ToDevice(candidate.WidthFor(StatusMinColumns)) != candidate.DeviceWidth(StatusMinColumns))
        return false;
    for (int columns = StatusMinColumns; columns <= StatusMaxColumns; ++columns)
        if (ColumnsFitting(FromDevice(candidate.DeviceWidth(columns))) != columns ||
            ColumnsFitting(candidate.WidthFor(columns)) != columns)
            return false;
    return true;
}

// The smallest width that reaches the columns' width on the screen.
int TStatusWidths::WidthFor(int columns) const
{
    int width = FromDevice(DeviceWidth(columns));
    while (ToDevice(width) < DeviceWidth(columns))
        ++width;
    return width;
}

bool TStatusWidths::IsWhole(int width) const
{
    const int columns = ColumnsFitting(width);
    return columns >= StatusMinColumns && columns <= StatusMaxColumns &&
           (width == WidthFor(columns) || width == FromDevice(DeviceWidth(columns)));
}

TStatusSizeLimits StatusSizeLimits(const TWindowRect& workArea, int frameWidth, int frameHeight,
                                   const TStatusWidths& widths)
{
    int columns = StatusMaxColumns;
    while (columns > StatusMinColumns && widths.WidthFor(columns) + frameWidth > workArea.Width())
        --columns;
    return {columns, std::max(workArea.Height() - frameHeight, StatusMinClientHeight), widths};
}

TWindowRect SnapSizingRect(TWindowRect proposed, TSizingEdge edge, int frameWidth, int frameHeight,
                           const TStatusSizeLimits& limits)
{
    const int clientWidth = proposed.Width() - frameWidth;
    const int columns = std::clamp(ColumnsFitting(clientWidth), StatusMinColumns, limits.MaxColumns);
    const bool whole = ColumnsFitting(clientWidth) == columns && limits.Widths.IsWhole(clientWidth);
    const int width = (whole ? clientWidth : limits.Widths.WidthFor(columns)) + frameWidth;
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
