/*
 * Maps timestamps linearly onto pixel columns and keeps running values per operand and column. Add
 * and AddGap both go through ColumnOf, which clamps times outside the range to the first or last
 * column.
 */
#include "tools/zelctl/plot/PlotColumns.h"

#include <algorithm>

// At least one column; a last time before the first is raised to it, which gives a zero span.
TPlotColumns::TPlotColumns(std::size_t operands, int columns, int64_t firstMs, int64_t lastMs)
    : FCount(std::max(columns, 1)), FOperands(operands), FFirstMs(firstMs), FLastMs(std::max(lastMs, firstMs)),
      FCells(operands * static_cast<std::size_t>(FCount)), FFilled(static_cast<std::size_t>(FCount)),
      FGaps(static_cast<std::size_t>(FCount))
{
}

int TPlotColumns::ColumnOf(int64_t ms) const
{
    // With a zero span, every time maps to column 0, and the division below is never reached.
    if (FLastMs == FFirstMs)
        return 0;
    const int64_t offset = std::clamp(ms, FFirstMs, FLastMs) - FFirstMs;
    // Rounded to the nearest column; the span times the columns stays far below 2^63.
    return static_cast<int>((offset * (FCount - 1) + (FLastMs - FFirstMs) / 2) / (FLastMs - FFirstMs));
}

void TPlotColumns::Add(int64_t ms, const std::vector<uint16_t>& values)
{
    const auto column = static_cast<std::size_t>(ColumnOf(ms));
    TPlotColumn* const cells = FCells.data() + column * FOperands;
    // With fewer values than operands, the remaining cells stay as they are; extra values are
    // ignored.
    const std::size_t count = std::min(FOperands, values.size());
    // The first row in a column sets all four values; after that only Low, High and Last change,
    // so First stays.
    if (!FFilled[column]) {
        FFilled[column] = 1;
        for (std::size_t k = 0; k < count; ++k)
            cells[k] = {values[k], values[k], values[k], values[k]};
        return;
    }
    for (std::size_t k = 0; k < count; ++k) {
        const uint16_t v = values[k];
        cells[k].Low = std::min(cells[k].Low, v);
        cells[k].High = std::max(cells[k].High, v);
        cells[k].Last = v;
    }
}

void TPlotColumns::AddGap(int64_t ms)
{
    FGaps[static_cast<std::size_t>(ColumnOf(ms))] = 1;
}
