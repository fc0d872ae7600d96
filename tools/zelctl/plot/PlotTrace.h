#pragma once

#include "PlotScene.h"

#include <functional>

// The points of one operand's trace: rows that fall into the same pixel
// column are joined into their first, lowest, highest and last value, so a
// trace has a few points per column however many rows there are. A step
// trace holds each value until the next column's first; otherwise the
// columns are joined straight.
// xs holds each row's x, already on the middle of its pixel column.
std::vector<TPlotPoint> PlotTracePoints(const std::vector<double>& xs, const std::vector<uint16_t>& values,
                                        const std::function<double(uint16_t)>& y, bool step);
