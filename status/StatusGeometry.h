#pragma once

#include "status/StatusFormLayout.h"

// Pixel geometry of the status window: columns 160 wide at a pitch of 165, a
// margin of 5 on the left and right, between 2 and 8 columns, a client height of
// at least 128.
constexpr int StatusColumnWidth = 160;
constexpr int StatusColumnPitch = 165;
constexpr int StatusMargin = 5;
constexpr int StatusMinColumns = 2;
constexpr int StatusMaxColumns = StatusFormSlotCount;
constexpr int StatusMinClientHeight = 128;

// A window rectangle in screen pixels; Right and Bottom lie just past the window.
struct TWindowRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TWindowRect&) const = default;
};

struct TWindowPos {
    int X = 0;
    int Y = 0;
    bool operator==(const TWindowPos&) const = default;
};

// The edges of the sizing frame being dragged: one horizontal, one vertical or a corner.
enum TSizingEdge : int {
    seLeft = 1,
    seRight = 2,
    seTop = 4,
    seBottom = 8,
    seTopLeft = seTop | seLeft,
    seTopRight = seTop | seRight,
    seBottomLeft = seBottom | seLeft,
    seBottomRight = seBottom | seRight,
};

// 165·n + 5.
int ClientWidthFor(int columnCount);
// 5 + 165·i.
int ColumnLeft(int columnIndex);
// The largest n whose client width fits into width; 0 when width < 170.
int ColumnsFitting(int width);

// The default layout: slot kinds INPUT, OUTPUT, MARKER, FLAG, COUNTER, TIMER,
// CONSTANT, INPUT, every top index 0, two columns, client height 128.
TStatusFormLayout DefaultStatusFormLayout();

// The client widths of 2..8 columns on a screen with a device pixel ratio.
// A window manager sizes the window in the screen's pixels, as base + k · step
// from the minimum up, and rounds a width down to that. A column pitch of 165
// is no whole number of screen pixels at every ratio (247.5 at 150 %), so the
// base and step it is told are chosen such that the minimum is exactly two
// steps above the base and every step lands on a width of whole columns, a
// few pixels wider than 165·n + 5 where the ratio makes it so. At ratio 1
// these are the widths 165·n + 5 themselves.
class TStatusWidths {
public:
    TStatusWidths() : TStatusWidths(1.0) {}
    explicit TStatusWidths(double ratio);

    // The base size and size increment that the window manager is told.
    int Base() const { return FBase; }
    int Step() const { return FStep; }
    // The width to ask for n columns: the window manager leaves it at n.
    int WidthFor(int columns) const;
    // Whether a width is one of the widths the window manager gives for some
    // count of columns, asked for or as the toolkit reports it back.
    bool IsWhole(int width) const;

    bool operator==(const TStatusWidths&) const = default;

private:
    int ToDevice(int width) const;
    int FromDevice(int deviceWidth) const;
    int DeviceWidth(int columns) const { return FDeviceBase + columns * FDeviceStep; }
    bool Fits(int base, int step) const;

    double FRatio = 1.0;
    int FBase = StatusMargin;
    int FStep = StatusColumnPitch;
    int FDeviceBase = StatusMargin;
    int FDeviceStep = StatusColumnPitch;
};

// The largest client size the window may take: no more than eight columns, and
// no more columns or height than the work area holds with the frame, but never
// less than the two columns and the height of 128 that are the minimum; and
// the widths of whole columns at the screen's pixel ratio.
struct TStatusSizeLimits {
    int MaxColumns = StatusMaxColumns;
    int MaxClientHeight = (1 << 24) - 1; // the toolkit's largest size: no limit
    TStatusWidths Widths;
    bool operator==(const TStatusSizeLimits&) const = default;
};
TStatusSizeLimits StatusSizeLimits(const TWindowRect& workArea, int frameWidth, int frameHeight,
                                   const TStatusWidths& widths = TStatusWidths());

// The proposed rectangle of a sizing drag, snapped to 2..MaxColumns whole
// columns (a width the window manager gives for them stays as it is) and a
// client height between 128 and MaxClientHeight; the edges opposite the
// dragged ones stay put. frameWidth and frameHeight are the window
// size less its client size.
TWindowRect SnapSizingRect(TWindowRect proposed, TSizingEdge edge, int frameWidth, int frameHeight,
                           const TStatusSizeLimits& limits = {});

// The dragged edges that turn previous into current: a moved left (top) edge
// whose opposite edge stayed counts as dragged, otherwise the right (bottom) one.
TSizingEdge SizingEdgeOf(const TWindowRect& previous, const TWindowRect& current);

// A window position moved onto the work area: left and top first, then right and
// bottom, so a window larger than the work area ends on its right or bottom edge.
TWindowPos ClampToWorkArea(TWindowPos position, int width, int height, const TWindowRect& workArea);
