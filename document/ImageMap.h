#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int ZELRegionCount = 16;
constexpr int ZELRegionNone = -1;
constexpr int ZELRegionFactors = 7;
constexpr int ZELRegionType = 14;

// Name of region 0..15 as VERIFY lists it (UTF-8).
const std::string& RegionName(int region);

// The region that a differing byte at offset belongs to (the first matching
// row of the image map wins), or ZELRegionNone for the checksum and clock bytes.
// Byte 8189 belongs to region 15 only through its bit 7.
int RegionOfOffset(int32_t offset);

using TRegionFlags = std::array<bool, ZELRegionCount>;
