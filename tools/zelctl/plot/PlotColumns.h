#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One operand's values within one pixel column of the time axis.
struct TPlotColumn {
    uint16_t First = 0, Low = 0, High = 0, Last = 0;
};

// A recording's rows reduced to pixel columns while they are read: each
// operand keeps per column its first, lowest, highest and last value, and
// each column whether a gap row fell into it. Memory depends on the number of
// columns and operands, never on the number of rows. The first time falls
// into column 0, the last into the last column.
class TPlotColumns {
public:
    TPlotColumns() = default;
    TPlotColumns(std::size_t operands, int columns, int64_t firstMs, int64_t lastMs);

    int ColumnOf(int64_t ms) const;
    // values in the order of the operands
    void Add(int64_t ms, const std::vector<uint16_t>& values);
    void AddGap(int64_t ms);

    int Count() const { return FCount; }
    int64_t FirstMs() const { return FFirstMs; }
    int64_t LastMs() const { return FLastMs; }
    // Whether a row with values fell into the column; only then its cells hold values.
    bool Filled(int column) const { return FFilled[static_cast<std::size_t>(column)] != 0; }
    const TPlotColumn& Cell(std::size_t operand, int column) const
    {
        return FCells[static_cast<std::size_t>(column) * FOperands + operand];
    }
    bool Gap(int column) const { return FGaps[static_cast<std::size_t>(column)] != 0; }

private:
    int FCount = 0;
    std::size_t FOperands = 0;
    int64_t FFirstMs = 0, FLastMs = 0;
    // Column by column, so that a row's values land side by side.
    std::vector<TPlotColumn> FCells;
    std::vector<uint8_t> FFilled;
    std::vector<uint8_t> FGaps;
};
