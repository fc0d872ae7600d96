#pragma once

#include "status/StatusDecode.h"

#include <cstddef>
#include <cstdint>

struct TPlotColour {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    bool operator==(const TPlotColour&) const = default;
};

// The colour of a kind drawn as lanes (inputs, outputs, markers, flags).
TPlotColour PlotKindColour(TStatusKind kind);
// The colour of the index-th trace of a panel: hues a golden angle apart,
// in two alternating lightnesses, so that no two traces of a panel share a
// colour however many it holds, and neighbours in the legend differ most.
TPlotColour PlotTraceColour(std::size_t index);
