#pragma once

#include "StatusRecording.h"

#include <cstdint>
#include <string>
#include <vector>

// A picture as plain drawing instructions, which the PNG painter (Qt) and
// the SVG writer draw alike. Coordinates in pixels, origin top left.
struct TPlotColour {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    bool operator==(const TPlotColour&) const = default;
};

struct TPlotPoint {
    double X;
    double Y;
    bool operator==(const TPlotPoint&) const = default;
};

struct TPlotRect {
    double X, Y, Width, Height;
    TPlotColour Fill;
};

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
    int PixelSize = 12;
    TPlotAnchor Anchor = TPlotAnchor::Start;
};

// Where things stand, for whoever checks a picture: a bit's lane, the panel
// of the words, and the time axis.
struct TPlotLane {
    std::string Name;
    double High; // y of the trace when on
    double Low;  // y of the trace when off
};

struct TPlotFrame {
    double Left = 0, Right = 0; // x of the first and the last time
    int64_t FirstMs = 0, LastMs = 0;
    std::vector<TPlotLane> Lanes;
    double PanelTop = 0, PanelBottom = 0; // y of PanelMax and PanelMin
    uint16_t PanelMin = 0, PanelMax = 0;
    bool HasPanel = false;

    double X(int64_t ms) const;
    double PanelY(uint16_t value) const;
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

// The recording's operands over time: each state (inputs, outputs, markers,
// flags) as a step trace in a lane of its own, the words (counters, timers,
// constants) as lines in one panel with a value axis and a legend; a time
// axis in seconds, minutes or hours from the first row, and title above.
// Each trace holds at most a few points per pixel column, whatever the
// number of rows.
TPlotScene BuildPlotScene(const TStatusRecording& recording, const std::string& title, int width = 1200);
