/*
 * Lays out a picture vertically, with one panel per kind present, in the order of AllStatusKinds.
 * State kinds are drawn as lanes; other kinds become value panels with a legend underneath. The
 * layout first tries natural heights. When the picture comes out higher than PlotMaxHeight, it
 * shrinks the value panels, measures everything with zero-height lanes, and shares the height left
 * among the lanes.
 */
#include "tools/zelctl/plot/PlotLayout.h"

#include "status/StatusKinds.h"
#include "tools/zelctl/plot/PlotScene.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double TitleHeight = 34;
constexpr double HeadingHeight = 20;
constexpr double PanelGap = 10;
constexpr double AxisHeight = 46;
constexpr double LaneHeight = 14;
constexpr double WordPanelHeight = 200;
constexpr double TightWordPanelHeight = 150;

bool IsState(TStatusKind kind)
{
    // Depends on the enum order: every kind up to skFlag counts as a state, drawn in lanes.
    return kind <= skFlag;
}

double LegendHeight(std::size_t entries, int width)
{
    const auto perRow = static_cast<std::size_t>(PlotLegendPerRow(width));
    // Ceiling division: 10 entries at 4 per row give 3 rows, 48 pixels.
    return static_cast<double>((entries + perRow - 1) / perRow) * PlotLegendRowHeight;
}

// Tops and bottoms from the heights of lanes and value panels. The time axis
// lies right under the last panel, so that panel's legend goes below it.
void Place(TPlotLayout& layout, double lane, double words, int width)
{
    double y = TitleHeight;
    double end = 0;
    for (TPlotLayoutPanel& panel : layout.Panels) {
        const bool last = &panel == &layout.Panels.back();
        // A heading sits above each body, whose top is rounded to a whole pixel.
        panel.Top = std::round(y + HeadingHeight);
        panel.Bottom = panel.Top + (panel.Lanes ? lane * static_cast<double>(panel.Operands.size()) : words);
        // A legend starts 6 pixels below its body, or below the time axis for the last panel.
        panel.LegendTop = panel.Bottom + (last ? AxisHeight : 6);
        // Lane panels have no legend, so they end at their body.
        end = panel.Lanes ? panel.Bottom : panel.LegendTop + LegendHeight(panel.Operands.size(), width);
        y = end + PanelGap;
    }
    layout.PanelsBottom = layout.Panels.empty() ? TitleHeight : std::ceil(layout.Panels.back().Bottom) + 1;
    // The height covers the time axis under the last body and the end of the last legend plus 4
    // pixels, rounded up.
    layout.Height = static_cast<int>(std::ceil(std::max(layout.PanelsBottom + AxisHeight, end + 4)));
}

} // namespace

int PlotLegendPerRow(int width)
{
    // E.g. width 1000: (1000 - 64 - 24) / 64 = 14.25, so 14 entries per row; at least 1 entry on a
    // narrow picture.
    return std::max(1, static_cast<int>((width - PlotMarginLeft - PlotMarginRight) / PlotLegendEntryWidth));
}

std::string PlotKindHeading(TStatusKind kind, std::size_t count)
{
    static const std::array<const char*, StatusKindCount> headings = {
        "Eingänge", "Ausgänge", "Merker", "Flags", "Zähler", "Timer in s", "Konstanten"};
    // Indexed by kind, so the headings follow the enum order of StatusKindCount kinds.
    return std::string(headings[kind]) + " (" + std::to_string(count) + ")";
}

TPlotLayout PlotLayoutOf(const std::vector<std::string>& names, int width)
{
    TPlotLayout layout;
    std::size_t lanes = 0;
    for (const TStatusKind kind : AllStatusKinds()) {
        TPlotLayoutPanel panel {kind, {}, IsState(kind)};
        for (std::size_t k = 0; k < names.size(); ++k)
            if (StatusKindOfName(names[k]) == kind)
                panel.Operands.push_back(k);
        if (panel.Operands.empty())
            continue;
        if (panel.Lanes)
            lanes += panel.Operands.size();
        layout.Panels.push_back(std::move(panel));
    }
    Place(layout, LaneHeight, WordPanelHeight, width);
    if (layout.Height <= PlotMaxHeight)
        return layout;
    Place(layout, 0, TightWordPanelHeight, width);
    // The zero-lane pass measures everything except the lanes; the rest of PlotMaxHeight less 4
    // pixels is shared among the lanes. It is clamped to 1 to 14 pixels, so the picture can still
    // exceed PlotMaxHeight when lanes reach 1 pixel.
    const double lane = lanes == 0 ? 0 : (PlotMaxHeight - 4 - layout.Height) / static_cast<double>(lanes);
    Place(layout, std::clamp(lane, 1.0, LaneHeight), TightWordPanelHeight, width);
    return layout;
}
