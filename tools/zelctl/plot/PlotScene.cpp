/*
 * Turns TPlotData into a TPlotScene of rectangles, lines and texts, using a builder that holds the
 * data, a layout computed from the operand names and the width, and the scene being filled. The
 * constructor fixes the frame: the pixel columns between the margins, the first and last
 * timestamp, and the time-tick step. Build then adds the title, one panel per layout panel (lanes
 * for states, traces over a value axis for words), gap shading across every panel, and finally the
 * time axis. Gap shading must follow the panels because it reads FScene.Frame.Panels.
 * TPlotPanel::LaneMiddle and TPlotPanel::Y map lane indexes and raw values to pixel y.
 */
#include "tools/zelctl/plot/PlotScene.h"

#include "status/StatusKinds.h"
#include "status/StatusTimestamp.h"
#include "tools/zelctl/plot/PlotLayout.h"
#include "tools/zelctl/plot/PlotTrace.h"

#include <algorithm>
#include <cmath>

namespace {

const TPlotColour Ink {0, 0, 0};
const TPlotColour Muted {90, 90, 90};
const TPlotColour Grid {222, 222, 222};
const TPlotColour Edge {170, 170, 170};
const TPlotColour Stripe {243, 243, 243};
const TPlotColour GapShade {255, 222, 214};

class TSceneBuilder {
public:
    TSceneBuilder(const TPlotData& data, int width) : FData(data), FLayout(PlotLayoutOf(data.Names, width))
    {
        FScene.Width = width;
        FScene.Height = FLayout.Height;
        TPlotFrame& frame = FScene.Frame;
        frame.Left = PlotMarginLeft;
        frame.Right = width - PlotMarginRight;
        frame.FirstMs = data.Columns.FirstMs();
        frame.LastMs = data.Columns.LastMs();
        // Flooring the span at 0.001 s keeps PlotTimeStep from dividing by zero when FirstMs
        // equals LastMs.
        const double span = std::max<double>(static_cast<double>(frame.LastMs - frame.FirstMs) / 1000.0, 0.001);
        // Time ticks are kept at least 100 pixel columns apart. For example, a span of 600 s over
        // 1480 columns rejects 30 s (74 px) and takes 60 s (148 px).
        FTimeStep = PlotTimeStep(span, data.Columns.Count(), 100);
        // The 1e-9 tolerance keeps a tick that falls exactly on the span despite rounding. Ticks
        // count seconds from FirstMs, starting at 0.
        for (int i = 0; i * FTimeStep <= span + 1e-9; ++i)
            frame.TimeTicks.push_back(i * FTimeStep);
    }

    TPlotScene Build(const std::string& title)
    {
        FScene.Texts.push_back({PlotMarginLeft, 22, title, Ink, 14});
        for (const TPlotLayoutPanel& panel : FLayout.Panels) {
            Heading(panel);
            if (panel.Lanes)
                AddLanes(panel);
            else
                AddWords(panel);
        }
        // Runs after every panel exists, because it shades each entry of Frame.Panels. Rects are
        // drawn before lines, so the shading lies under the traces whatever the push order.
        AddGaps();
        AddTimeAxis();
        // The scene is moved out, so a builder yields one scene only.
        return std::move(FScene);
    }

private:
    void Heading(const TPlotLayoutPanel& panel)
    {
        // The heading's baseline sits 6 px above the panel body, and the operand count is passed
        // to PlotKindHeading.
        FScene.Texts.push_back({PlotMarginLeft, panel.Top - 6, PlotKindHeading(panel.Kind, panel.Operands.size()), Ink, 12});
    }

    double TickX(double seconds) const
    {
        const TPlotFrame& frame = FScene.Frame;
        // Seconds become milliseconds after FirstMs, then the pixel column via ColumnOf, then its
        // centre (Left + column + 0.5). Time ticks therefore sit on the same column centres as
        // word traces.
        return frame.ColumnX(FData.Columns.ColumnOf(frame.FirstMs + std::llround(seconds * 1000)));
    }

    // A panel with the time grid, under what it will show.
    TPlotPanel& NewPanel(const TPlotLayoutPanel& layout)
    {
        // Grid lines are pushed before the panel's own lines, and lines are drawn in push order,
        // so the grid lies beneath the traces.
        for (const double t : FScene.Frame.TimeTicks)
            FScene.Lines.push_back({{{TickX(t), layout.Top}, {TickX(t), layout.Bottom}}, Grid});
        TPlotPanel panel;
        panel.Kind = layout.Kind;
        panel.Top = layout.Top;
        panel.Bottom = layout.Bottom;
        panel.Lanes = layout.Lanes;
        for (const std::size_t k : layout.Operands)
            panel.Names.push_back(FData.Names[k]);
        FScene.Frame.Panels.push_back(std::move(panel));
        // The returned reference points into Frame.Panels and stays valid only until the next
        // panel is pushed, so callers use it before any further NewPanel.
        return FScene.Frame.Panels.back();
    }

    // One lane per operand, shaded and labelled in groups high enough for a label.
    void AddLanes(const TPlotLayoutPanel& layout)
    {
        TPlotPanel& panel = NewPanel(layout);
        const std::size_t count = layout.Operands.size();
        // For example, a 120 px body with 40 operands gives lanes 3 px high.
        panel.LanePitch = (layout.Bottom - layout.Top) / static_cast<double>(count);
        panel.Colours.assign(count, PlotKindColour(layout.Kind));
        // Lanes are grouped in powers of two until a group is at least 12 px or covers every lane.
        // With a 3 px pitch, the group grows 1, 2, 4, so every fourth lane is labelled.
        std::size_t group = 1;
        while (group * panel.LanePitch < 12 && group < count)
            group *= 2;
        const double right = FScene.Frame.Right;
        for (std::size_t i = 0; i < count; i += group) {
            const double top = layout.Top + static_cast<double>(i) * panel.LanePitch;
            const double height = static_cast<double>(std::min(group, count - i)) * panel.LanePitch;
            // Every second group is striped, so neighbouring groups can be told apart.
            if ((i / group) % 2 == 1)
                FScene.Rects.push_back({PlotMarginLeft, top, right - PlotMarginLeft, height, Stripe});
            // The group's first lane is labelled, right-aligned 5 px left of the margin. Its
            // baseline is 10 px below the group top but never below the panel body.
            FScene.Texts.push_back({PlotMarginLeft - 5, std::min(top + 10, layout.Bottom), panel.Names[i], Ink, 10,
                                    TPlotAnchor::End});
        }
        // The bar thickness is 70 % of the pitch, rounded to a tenth and at least 1. A 3 px pitch
        // gives round(21)/10 = 2.1.
        const double width = std::max(1.0, std::round(panel.LanePitch * 7) / 10);
        for (std::size_t i = 0; i < count; ++i) {
            const double y = panel.LaneMiddle(i);
            // Runs are half-open column ranges. Adding them to PlotMarginLeft puts their ends on
            // pixel edges, so a one-column run is one pixel long.
            for (const auto& [first, past] : PlotOnRuns(FData.Columns, layout.Operands[i]))
                FScene.Lines.push_back({{{PlotMarginLeft + first, y}, {PlotMarginLeft + past, y}}, panel.Colours[i], width});
        }
        Border(layout);
    }

    // Lines over a value axis with ticks and grid, and a legend below.
    void AddWords(const TPlotLayoutPanel& layout)
    {
        TPlotPanel& panel = NewPanel(layout);
        // Timers are kept raw in tenths of a second. Raw 25 shows as 2.5 s, and 0.1 also becomes
        // the finest axis step.
        panel.UnitPerRaw = layout.Kind == skTimer ? 0.1 : 1.0;
        const auto [low, high] = RawRange(layout.Operands);
        // Allows about one tick per 32 px of body and never fewer than 3. A 200 px body allows 6.
        const int maxTicks = std::max(3, static_cast<int>((layout.Bottom - layout.Top) / 32));
        panel.Axis = NicePlotAxis(low * panel.UnitPerRaw, high * panel.UnitPerRaw, maxTicks, panel.UnitPerRaw);
        for (const double tick : panel.Axis.Ticks) {
            // Rounding to a whole pixel and adding 0.5 puts the 1 px grid line on a single pixel
            // row.
            const double y = std::round(panel.Bottom - (tick - panel.Axis.Min) / (panel.Axis.Max - panel.Axis.Min) *
                                                           (panel.Bottom - panel.Top)) + 0.5;
            FScene.Lines.push_back({{{PlotMarginLeft, y}, {FScene.Frame.Right, y}}, Grid});
            FScene.Lines.push_back({{{PlotMarginLeft - 4, y}, {PlotMarginLeft, y}}, Ink});
            FScene.Texts.push_back({PlotMarginLeft - 6, y + 4, PlotTickLabel(tick, panel.Axis.Step), Ink, 11, TPlotAnchor::End});
        }
        for (std::size_t i = 0; i < layout.Operands.size(); ++i) {
            panel.Colours.push_back(PlotTraceColour(i));
            for (std::vector<TPlotPoint>& points :
                 PlotWordTrace(FData.Columns, layout.Operands[i], PlotMarginLeft, [&panel](uint16_t v) { return panel.Y(v); }))
                FScene.Lines.push_back({std::move(points), panel.Colours[i], 1.5});
        }
        Border(layout);
        Legend(panel, layout.LegendTop);
    }

    // The lowest and highest raw value of these operands.
    std::pair<double, double> RawRange(const std::vector<std::size_t>& operands) const
    {
        // Only filled columns count. With none, low stays 65535 and high 0, and the min below
        // turns this into the flat range (0, 0).
        uint16_t low = 65535, high = 0;
        for (int c = 0; c < FData.Columns.Count(); ++c) {
            if (!FData.Columns.Filled(c))
                continue;
            for (const std::size_t k : operands) {
                low = std::min(low, FData.Columns.Cell(k, c).Low);
                high = std::max(high, FData.Columns.Cell(k, c).High);
            }
        }
        return {std::min(low, high), high};
    }

    void Legend(const TPlotPanel& panel, double top)
    {
        const int perRow = PlotLegendPerRow(FScene.Width);
        for (std::size_t i = 0; i < panel.Names.size(); ++i) {
            // Entries wrap every perRow. With 4 per row, entry 5 goes in column 1 of row 1.
            const double x = PlotMarginLeft + static_cast<double>(i % static_cast<std::size_t>(perRow)) * PlotLegendEntryWidth;
            const double y = top + static_cast<double>(i / static_cast<std::size_t>(perRow)) * PlotLegendRowHeight;
            FScene.Rects.push_back({x, y + 5, 14, 4, panel.Colours[i]});
            FScene.Texts.push_back({x + 18, y + 11, panel.Names[i], Ink, 11});
        }
    }

    void Border(const TPlotLayoutPanel& layout)
    {
        // The half-pixel offsets and floor/ceil put the 1 px outline on the pixel rows just
        // outside the body. The path ends on its first point to close it.
        const double left = PlotMarginLeft - 0.5, right = FScene.Frame.Right + 0.5;
        const double top = std::floor(layout.Top) - 0.5, bottom = std::ceil(layout.Bottom) + 0.5;
        FScene.Lines.push_back({{{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}, Edge});
    }

    // Columns into which a gap row fell, shaded in every panel.
    void AddGaps()
    {
        const TPlotColumns& columns = FData.Columns;
        bool any = false;
        for (int c = 0; c < columns.Count(); ++c) {
            if (!columns.Gap(c))
                continue;
            any = true;
            // Extends over the whole run of consecutive gap columns, so each run becomes one rect
            // per panel.
            int past = c + 1;
            while (past < columns.Count() && columns.Gap(past))
                ++past;
            for (const TPlotPanel& panel : FScene.Frame.Panels)
                FScene.Rects.push_back({PlotMarginLeft + c, panel.Top, static_cast<double>(past - c),
                                        panel.Bottom - panel.Top, GapShade});
            // Together with the loop's ++c, this skips column past, which is either beyond the end
            // or not a gap.
            c = past;
        }
        if (!any)
            return;
        const double right = FScene.Frame.Right;
        // The legend swatch sits 190 px left of the right edge in the title row, and its text ends
        // at the right edge.
        FScene.Rects.push_back({right - 190, 12, 14, 12, GapShade});
        FScene.Texts.push_back({right, 22, "Lücke: Abfrage fehlgeschlagen", Muted, 11, TPlotAnchor::End});
    }

    void AddTimeAxis()
    {
        const TPlotFrame& frame = FScene.Frame;
        // Half a pixel below the panels' bottom, so the 1 px axis line covers one pixel row.
        const double axisY = FLayout.PanelsBottom + 0.5;
        for (const double t : frame.TimeTicks) {
            FScene.Lines.push_back({{{TickX(t), axisY}, {TickX(t), axisY + 5}}, Ink});
            FScene.Texts.push_back({TickX(t), axisY + 18, PlotTimeLabel(t, FTimeStep), Ink, 11, TPlotAnchor::Middle});
        }
        FScene.Lines.push_back({{{PlotMarginLeft, axisY}, {frame.Right, axisY}}, Ink});
        // FirstMs is read as milliseconds since TWallClock's epoch.
        FScene.Texts.push_back({frame.Right, axisY + 34,
                                "Zeit ab " + IsoTimestamp(TWallClock::time_point(std::chrono::milliseconds(frame.FirstMs))),
                                Ink, 11, TPlotAnchor::End});
    }

    // Only a reference is held, so the data must outlive the builder.
    const TPlotData& FData;
    const TPlotLayout FLayout;
    TPlotScene FScene;
    // Set by the constructor and read again in AddTimeAxis, where it chooses the label unit.
    double FTimeStep = 1;
};

} // namespace

double TPlotPanel::LaneMiddle(std::size_t index) const
{
    // For example, Top 100, pitch 3 and index 2 give 107.5.
    return Top + (static_cast<double>(index) + 0.5) * LanePitch;
}

double TPlotPanel::Y(uint16_t raw) const
{
    // Axis.Min maps to Bottom and Axis.Max to Top. With axis 0..10, Top 0, Bottom 200 and a timer
    // raw 25 (2.5 s), y is 150.
    return Bottom - (raw * UnitPerRaw - Axis.Min) / (Axis.Max - Axis.Min) * (Bottom - Top);
}

int PlotColumnCount(int width)
{
    // Never below 1, even when the width does not exceed the margins.
    return std::max(1, width - static_cast<int>(PlotMarginLeft + PlotMarginRight));
}

TPlotScene BuildPlotScene(const TPlotData& data, const std::string& title, int width)
{
    return TSceneBuilder(data, width).Build(title);
}
