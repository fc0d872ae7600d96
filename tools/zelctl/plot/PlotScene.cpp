#include "PlotScene.h"

#include "PlotTrace.h"
#include "StatusKinds.h"
#include "StatusTimestamp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr double MarginLeft = 80;
constexpr double MarginRight = 20;
constexpr double Top = 40;
constexpr double LaneHeight = 16;
constexpr double Gap = 12;
constexpr double PanelHeight = 240;
constexpr double LegendEntryWidth = 90;
constexpr double LegendRowHeight = 16;
constexpr double AxisHeight = 40;
constexpr double MinTickSpacing = 90;

const TPlotColour Ink {0, 0, 0};
const TPlotColour Grid {215, 215, 215};
const TPlotColour Stripe {244, 244, 244};

TPlotColour StateColour(TStatusKind kind)
{
    static const std::array<TPlotColour, 4> colours = {
        TPlotColour {0, 150, 0}, TPlotColour {200, 0, 0}, TPlotColour {0, 0, 200}, TPlotColour {180, 130, 0}};
    return kind < colours.size() ? colours[kind] : Ink;
}

TPlotColour WordColour(std::size_t index)
{
    static const std::array<TPlotColour, 10> palette = {
        TPlotColour {31, 119, 180},  TPlotColour {255, 127, 14}, TPlotColour {44, 160, 44},
        TPlotColour {214, 39, 40},   TPlotColour {148, 103, 189}, TPlotColour {140, 86, 75},
        TPlotColour {227, 119, 194}, TPlotColour {127, 127, 127}, TPlotColour {188, 189, 34},
        TPlotColour {23, 190, 207}};
    return palette[index % palette.size()];
}

bool IsState(const std::string& name)
{
    const auto kind = StatusKindOfName(name);
    return kind && *kind <= skFlag;
}

// The smallest step between ticks, in seconds, that leaves room for labels.
double TickSeconds(double spanSeconds, double width)
{
    static const double steps[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200,
                                   10800, 21600, 43200, 86400};
    for (const double step : steps)
        if (width * step / spanSeconds >= MinTickSpacing)
            return step;
    return spanSeconds;
}

std::string TickLabel(double seconds, double step)
{
    char text[32];
    if (step < 1)
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    else if (step < 60)
        std::snprintf(text, sizeof text, "%.0f s", seconds);
    else if (step < 3600)
        std::snprintf(text, sizeof text, "%g min", seconds / 60);
    else
        std::snprintf(text, sizeof text, "%g h", seconds / 3600);
    return text;
}

// Each row's x on the middle of its pixel column.
std::vector<double> RowXs(const TStatusRecording& recording, const TPlotFrame& frame)
{
    std::vector<double> xs;
    xs.reserve(recording.TimesMs.size());
    for (const int64_t ms : recording.TimesMs)
        xs.push_back(std::floor(frame.X(ms)) + 0.5);
    return xs;
}

class TSceneBuilder {
public:
    TSceneBuilder(const TStatusRecording& recording, int width) : FRecording(recording)
    {
        FScene.Width = width;
        TPlotFrame& frame = FScene.Frame;
        frame.Left = MarginLeft;
        frame.Right = width - MarginRight;
        const auto [first, last] = std::minmax_element(recording.TimesMs.begin(), recording.TimesMs.end());
        frame.FirstMs = first == recording.TimesMs.end() ? 0 : *first;
        frame.LastMs = last == recording.TimesMs.end() ? 0 : *last;
        FXs = RowXs(recording, frame);
    }

    TPlotScene Build(const std::string& title)
    {
        FScene.Texts.push_back({MarginLeft, 24, title, Ink, 14});
        double y = Top;
        const double lanesTop = y;
        for (std::size_t i = 0; i < FRecording.Names.size(); ++i)
            if (IsState(FRecording.Names[i]))
                y = AddLane(i, y);
        if (std::any_of(FRecording.Names.begin(), FRecording.Names.end(),
                        [](const std::string& name) { return !IsState(name); }))
            y = AddPanel(y + Gap);
        AddTimeAxis(lanesTop, y + Gap);
        FScene.Height = static_cast<int>(y + Gap + AxisHeight);
        return std::move(FScene);
    }

private:
    double AddLane(std::size_t index, double top)
    {
        const std::string& name = FRecording.Names[index];
        const TPlotLane lane {name, top + 3, top + LaneHeight - 3};
        if (FScene.Frame.Lanes.size() % 2 == 0)
            FScene.Rects.push_back({MarginLeft, top, FScene.Frame.Right - MarginLeft, LaneHeight, Stripe});
        FScene.Frame.Lanes.push_back(lane);
        FScene.Texts.push_back({MarginLeft - 6, top + LaneHeight - 4, name, Ink, 11, TPlotAnchor::End});
        FScene.Lines.push_back({PlotTracePoints(FXs, FRecording.Values[index],
                                                [&lane](uint16_t v) { return v ? lane.High : lane.Low; }, true),
                                StateColour(*StatusKindOfName(name))});
        return top + LaneHeight;
    }

    // The words in one panel over their common range, then the legend.
    double AddPanel(double top)
    {
        TPlotFrame& frame = FScene.Frame;
        frame.HasPanel = true;
        frame.PanelTop = top;
        frame.PanelBottom = top + PanelHeight;
        frame.PanelMin = 65535;
        for (std::size_t i = 0; i < FRecording.Names.size(); ++i)
            if (!IsState(FRecording.Names[i]) && !FRecording.Values[i].empty()) {
                const auto [low, high] = std::minmax_element(FRecording.Values[i].begin(), FRecording.Values[i].end());
                frame.PanelMin = std::min(frame.PanelMin, *low);
                frame.PanelMax = std::max(frame.PanelMax, *high);
            }
        frame.PanelMin = std::min(frame.PanelMin, frame.PanelMax);
        for (const uint16_t value : {frame.PanelMin, frame.PanelMax}) {
            const double y = frame.PanelY(value);
            FScene.Lines.push_back({{{MarginLeft, y}, {frame.Right, y}}, Grid});
            FScene.Texts.push_back({MarginLeft - 6, y + 4, std::to_string(value), Ink, 11, TPlotAnchor::End});
        }
        return AddWordTraces(frame.PanelBottom);
    }

    double AddWordTraces(double panelBottom)
    {
        const TPlotFrame& frame = FScene.Frame;
        double legendY = panelBottom + Gap;
        double legendX = MarginLeft;
        std::size_t words = 0;
        for (std::size_t i = 0; i < FRecording.Names.size(); ++i) {
            if (IsState(FRecording.Names[i]))
                continue;
            const TPlotColour colour = WordColour(words++);
            FScene.Lines.push_back(
                {PlotTracePoints(FXs, FRecording.Values[i], [&frame](uint16_t v) { return frame.PanelY(v); }, false),
                 colour, 1.5});
            if (legendX + LegendEntryWidth > frame.Right) {
                legendX = MarginLeft;
                legendY += LegendRowHeight;
            }
            FScene.Rects.push_back({legendX, legendY + 4, 14, 4, colour});
            FScene.Texts.push_back({legendX + 18, legendY + 10, FRecording.Names[i], Ink, 11});
            legendX += LegendEntryWidth;
        }
        return legendY + LegendRowHeight;
    }

    void AddTimeAxis(double top, double axisY)
    {
        const TPlotFrame& frame = FScene.Frame;
        FScene.Lines.push_back({{{MarginLeft, axisY}, {frame.Right, axisY}}, Ink});
        const double span = std::max<double>(static_cast<double>(frame.LastMs - frame.FirstMs) / 1000.0, 0.001);
        const double step = TickSeconds(span, frame.Right - frame.Left);
        for (double t = 0; t <= span + 1e-9; t += step) {
            const double x = std::floor(frame.X(frame.FirstMs + static_cast<int64_t>(std::llround(t * 1000)))) + 0.5;
            // Under the traces.
            FScene.Lines.insert(FScene.Lines.begin(), {{{x, top}, {x, axisY}}, Grid});
            FScene.Lines.push_back({{{x, axisY}, {x, axisY + 5}}, Ink});
            FScene.Texts.push_back({x, axisY + 18, TickLabel(t, step), Ink, 11, TPlotAnchor::Middle});
        }
        FScene.Texts.push_back({frame.Right, axisY + 34,
                                "Zeit ab " + IsoTimestamp(TWallClock::time_point(std::chrono::milliseconds(frame.FirstMs))),
                                Ink, 11, TPlotAnchor::End});
    }

    const TStatusRecording& FRecording;
    TPlotScene FScene;
    std::vector<double> FXs;
};

} // namespace

double TPlotFrame::X(int64_t ms) const
{
    if (LastMs == FirstMs)
        return Left;
    return Left + static_cast<double>(ms - FirstMs) * (Right - Left) / static_cast<double>(LastMs - FirstMs);
}

double TPlotFrame::PanelY(uint16_t value) const
{
    if (PanelMax == PanelMin)
        return (PanelTop + PanelBottom) / 2;
    return PanelBottom - (value - PanelMin) * (PanelBottom - PanelTop) / (PanelMax - PanelMin);
}

TPlotScene BuildPlotScene(const TStatusRecording& recording, const std::string& title, int width)
{
    return TSceneBuilder(recording, width).Build(title);
}
