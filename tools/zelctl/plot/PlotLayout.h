#pragma once

#include "status/StatusDecode.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr double PlotMarginLeft = 64;
constexpr double PlotMarginRight = 24;
constexpr double PlotLegendEntryWidth = 64;
constexpr double PlotLegendRowHeight = 16;

// Where each kind's panel goes: its operands (indexes into the names), and
// the top and bottom of its body.
struct TPlotLayoutPanel {
    TStatusKind Kind;
    std::vector<std::size_t> Operands;
    bool Lanes; // states in lanes, else words over a value axis
    double Top = 0, Bottom = 0;
    double LegendTop = 0; // value panels: where their legend starts
};

struct TPlotLayout {
    std::vector<TPlotLayoutPanel> Panels;
    double PanelsBottom = 0; // under the last body: the time axis
    int Height = 0;
};

// Panels in the order of the kinds, each as high as it needs (lanes of 14
// pixels, value panels of 200) as long as the picture stays within
// PlotMaxHeight; beyond that value panels get 150 pixels and the lanes share
// the rest, however thin that makes them.
TPlotLayout PlotLayoutOf(const std::vector<std::string>& names, int width);
// How many legend entries fit in a row.
int PlotLegendPerRow(int width);
// "Eingänge (32)", "Timer in s (16)", ...
std::string PlotKindHeading(TStatusKind kind, std::size_t count);
