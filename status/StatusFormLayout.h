#pragma once

#include "status/StatusDecode.h"

#include <array>
#include <cstdint>

constexpr int StatusFormSlotCount = 8;

// What one column position showed: its operand kind and the index of its list's
// first visible row (-1 when the list had no row).
struct TStatusColumnSlot {
    TStatusKind Kind = skInput;
    int32_t TopIndex = 0;
    bool operator==(const TStatusColumnSlot&) const = default;
};

// The status window's layout as it closed; the caller keeps it for the next window.
struct TStatusFormLayout {
    std::array<TStatusColumnSlot, StatusFormSlotCount> Columns{};
    int32_t ColumnCount = 0;
    int32_t ClientHeight = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    bool operator==(const TStatusFormLayout&) const = default;
};
