/*
 * Turns the per-column aggregates of TPlotColumns into drawable traces. For words, PlotWordTrace
 * visits each filled column's first, low, high and last values, adds points through Add and starts
 * a new polyline via Close only after gap columns. Add drops repeats and merges points on a
 * horizontal or vertical straight line. Close widens a lone point to one pixel. PlotOnRuns finds a
 * state's on-stretches, carrying the last value across empty columns.
 */
#include "tools/zelctl/plot/PlotTrace.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

bool Between(double middle, double a, double b)
{
    return std::min(a, b) <= middle && middle <= std::max(a, b);
}

void Add(std::vector<TPlotPoint>& points, TPlotPoint point)
{
    const std::size_t n = points.size();
    if (n > 0 && points.back() == point)
        return;
    if (n >= 2) {
        const TPlotPoint& a = points[n - 2];
        const TPlotPoint& b = points[n - 1];
        // For example, (5, 10), (5, 20), (5, 15) keeps all three because 20 lies outside 10..15;
        // this turn-back must stay visible.
        const bool flat = a.Y == b.Y && b.Y == point.Y;
        const bool upright = a.X == b.X && b.X == point.X && Between(b.Y, a.Y, point.Y);
        if (flat || upright) {
            points.back() = point;
            return;
        }
    }
    points.push_back(point);
}

int Distance(uint16_t a, uint16_t b)
{
    return std::abs(static_cast<int>(a) - static_cast<int>(b));
}

// From the first value through the lowest and the highest to the last, in
// the order that covers them on the shortest way.
std::array<uint16_t, 4> Path(const TPlotColumn& cell)
{
    // Picks the order with less vertical travel, and ties go low first. For First 10, Low 2, High
    // 9, Last 3, low first costs 14 and high first 2, giving 10, 9, 2, 3.
    if (Distance(cell.First, cell.Low) + Distance(cell.High, cell.Last) <=
        Distance(cell.First, cell.High) + Distance(cell.Low, cell.Last))
        return {cell.First, cell.Low, cell.High, cell.Last};
    return {cell.First, cell.High, cell.Low, cell.Last};
}

// A polyline of one point draws nothing: it becomes a pixel wide.
void Close(std::vector<std::vector<TPlotPoint>>& lines, std::vector<TPlotPoint>& points)
{
    if (points.size() == 1)
        points = {{points[0].X - 0.5, points[0].Y}, {points[0].X + 0.5, points[0].Y}};
    if (!points.empty())
        lines.push_back(std::move(points));
    points.clear();
}

} // namespace

std::vector<std::vector<TPlotPoint>> PlotWordTrace(const TPlotColumns& columns, std::size_t operand,
                                                   double left, const std::function<double(uint16_t)>& y)
{
    std::vector<std::vector<TPlotPoint>> lines;
    std::vector<TPlotPoint> points;
    bool gap = false;
    for (int c = 0; c < columns.Count(); ++c) {
        if (!columns.Filled(c)) {
            // A gap is remembered across unfilled columns. Unfilled columns without one are
            // bridged by a straight segment.
            gap = gap || columns.Gap(c);
            continue;
        }
        if (gap)
            Close(lines, points);
        gap = false;
        const double x = left + c + 0.5;
        for (const uint16_t value : Path(columns.Cell(operand, c)))
            Add(points, {x, y(value)});
    }
    Close(lines, points);
    return lines;
}

std::vector<std::pair<int, int>> PlotOnRuns(const TPlotColumns& columns, std::size_t operand)
{
    std::vector<std::pair<int, int>> runs;
    bool held = false; // the last value, held until the next row or a gap
    int end = columns.Count();
    // Trailing unfilled columns are trimmed, so a held state stops at the last row.
    while (end > 0 && !columns.Filled(end - 1))
        --end;
    for (int c = 0; c < end; ++c) {
        const bool filled = columns.Filled(c);
        // A filled column is lit if the state was on at any time in it. An unfilled column
        // inherits the held value unless it is a gap.
        const bool lit = filled ? columns.Cell(operand, c).High != 0 : held && !columns.Gap(c);
        // Holds the column's last value. A column that ends off leaves the following empty columns
        // unlit.
        held = filled ? columns.Cell(operand, c).Last != 0 : lit;
        if (!lit)
            continue;
        if (!runs.empty() && runs.back().second == c)
            runs.back().second = c + 1;
        else
            runs.emplace_back(c, c + 1);
    }
    return runs;
}
