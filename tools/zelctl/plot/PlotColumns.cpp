#include "PlotColumns.h"

#include <algorithm>

TPlotColumns::TPlotColumns(std::size_t operands, int columns, int64_t firstMs, int64_t lastMs)
    : FCount(std::max(columns, 1)), FFirstMs(firstMs), FLastMs(std::max(lastMs, firstMs)),
      FValues(operands, std::vector<TPlotColumn>(static_cast<std::size_t>(FCount))),
      FGaps(static_cast<std::size_t>(FCount))
{
}

int TPlotColumns::ColumnOf(int64_t ms) const
{
    if (FLastMs == FFirstMs)
        return 0;
    const int64_t offset = std::clamp(ms, FFirstMs, FLastMs) - FFirstMs;
    // Rounded to the nearest column; the span times the columns stays far below 2^63.
    return static_cast<int>((offset * (FCount - 1) + (FLastMs - FFirstMs) / 2) / (FLastMs - FFirstMs));
}

void TPlotColumns::Add(int64_t ms, const std::vector<uint16_t>& values)
{
    const auto column = static_cast<std::size_t>(ColumnOf(ms));
    for (std::size_t k = 0; k < FValues.size() && k < values.size(); ++k) {
        TPlotColumn& cell = FValues[k][column];
        const uint16_t v = values[k];
        if (!cell.Filled) {
            cell = {v, v, v, v, true};
            continue;
        }
        cell.Low = std::min(cell.Low, v);
        cell.High = std::max(cell.High, v);
        cell.Last = v;
    }
}

void TPlotColumns::AddGap(int64_t ms)
{
    FGaps[static_cast<std::size_t>(ColumnOf(ms))] = true;
}
