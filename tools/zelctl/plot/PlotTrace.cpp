#include "PlotTrace.h"

#include <algorithm>

namespace {

struct TColumn {
    double X;
    uint16_t First, Low, High, Last;
};

void Add(std::vector<TPlotPoint>& points, TPlotPoint point)
{
    if (points.empty() || !(points.back() == point))
        points.push_back(point);
}

} // namespace

std::vector<TPlotPoint> PlotTracePoints(const std::vector<double>& xs, const std::vector<uint16_t>& values,
                                        const std::function<double(uint16_t)>& y, bool step)
{
    std::vector<TColumn> columns;
    for (std::size_t i = 0; i < values.size() && i < xs.size(); ++i) {
        const double x = xs[i];
        const uint16_t v = values[i];
        if (!columns.empty() && columns.back().X == x) {
            TColumn& column = columns.back();
            column.Low = std::min(column.Low, v);
            column.High = std::max(column.High, v);
            column.Last = v;
        } else {
            columns.push_back({x, v, v, v, v});
        }
    }
    std::vector<TPlotPoint> points;
    points.reserve(4 * columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TColumn& column = columns[i];
        if (step && i > 0)
            Add(points, {column.X, y(columns[i - 1].Last)});
        Add(points, {column.X, y(column.First)});
        Add(points, {column.X, y(column.Low)});
        Add(points, {column.X, y(column.High)});
        Add(points, {column.X, y(column.Last)});
    }
    return points;
}
