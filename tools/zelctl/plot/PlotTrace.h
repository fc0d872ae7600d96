#pragma once

#include "tools/zelctl/plot/PlotColumns.h"
#include "tools/zelctl/plot/PlotScene.h"

#include <functional>
#include <utility>
#include <vector>

// The polylines of one word operand's trace: in each pixel column its first,
// lowest, highest and last value, joined straight to the next column that
// holds values; a new polyline after columns of gaps only. Points that lie
// on the straight line between their neighbours are left out, so a flat
// trace is two points however long.
std::vector<std::vector<TPlotPoint>> PlotWordTrace(const TPlotColumns& columns, std::size_t operand,
                                                   double left, const std::function<double(uint16_t)>& y);

// The stretches of columns, first and past last, in which a state operand
// was on at some time; a state holds through columns without rows, up to a
// gap or the last row.
std::vector<std::pair<int, int>> PlotOnRuns(const TPlotColumns& columns, std::size_t operand);
