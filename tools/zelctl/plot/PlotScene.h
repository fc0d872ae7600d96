#pragma once

#include "status/StatusDecode.h"
#include "tools/zelctl/plot/PlotColours.h"
#include "tools/zelctl/plot/PlotData.h"
#include "tools/zelctl/plot/PlotTicks.h"

#include <cstdint>
#include <string>
#include <vector>

// A picture as plain drawing instructions, which the PNG painter (Qt) and
// the SVG writer draw alike. Coordinates in pixels, origin top left.
struct TPlotPoint {
    double X;
    double Y;
    bool operator==(const TPlotPoint&) const = default;
};

struct TPlotRect {
    double X, Y, Width, Height;
    TPlotColour Fill;
};

// A polyline with flat ends.
struct TPlotLine {
    std::vector<TPlotPoint> Points;
    TPlotColour Colour;
    double Width = 1.0;
};

enum class TPlotAnchor { Start, Middle, End };

// Text whose baseline starts, centres or ends at X, Y.
struct TPlotText {
    double X, Y;
    std::string Utf8;
    TPlotColour Colour;
    int PixelSize = 11;
    TPlotAnchor Anchor = TPlotAnchor::Start;
};

// One kind's panel, for whoever checks a picture. States (inputs, outputs,
// markers, flags) lie in lanes, one per operand, drawn where they are on;
// words (counters, timers, constants) are lines over a value axis of their
// own, in seconds for timers.
struct TPlotPanel {
    TStatusKind Kind;
    std::vector<std::string> Names;
    std::vector<TPlotColour> Colours; // per operand
    double Top = 0, Bottom = 0;       // the panel's body
    bool Lanes = false;
    double LanePitch = 0;   // lanes: the height of each
    TPlotAxis Axis;         // words: in shown units
    double UnitPerRaw = 1;  // words: shown unit per raw value (0.1 s for timers)

    double LaneMiddle(std::size_t index) const;
    double Y(uint16_t raw) const;
};

struct TPlotFrame {
    double Left = 0, Right = 0; // x of the first and past the last pixel column
    int64_t FirstMs = 0, LastMs = 0;
    std::vector<TPlotPanel> Panels;
    std::vector<double> TimeTicks; // seconds from FirstMs

    double ColumnX(int column) const { return Left + column + 0.5; }
};

// Drawn in this order: rectangles, lines, texts.
struct TPlotScene {
    int Width = 0;
    int Height = 0;
    TPlotColour Background {255, 255, 255};
    std::vector<TPlotRect> Rects;
    std::vector<TPlotLine> Lines;
    std::vector<TPlotText> Texts;
    TPlotFrame Frame;
};

// The size of a picture unless chosen: it fits a screen whatever the number
// of operands (lanes get thinner, down to a pixel).
constexpr int PlotDefaultWidth = 1600;
constexpr int PlotMaxHeight = 1600;

// The pixel columns of the time axis in a picture this wide.
int PlotColumnCount(int width);

// One panel per kind of the operands in data, top to bottom in the order of
// the kinds, over a common time axis from the first row (with ticks and
// grid lines), gaps shaded, a title above. Each trace holds a few points per
// pixel column, however many rows there were.
TPlotScene BuildPlotScene(const TPlotData& data, const std::string& title, int width = PlotDefaultWidth);
