#pragma once

#include "document/ZELFile.h"

#include <array>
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

// Compares two images as VERIFY does: bits 0..6 of byte 8189 are left out,
// differing offsets mark their region. Type texts are compared separately.
TRegionFlags CompareImages(const TZELImage& a, const TZELImage& b);

// VERIFY's comparison of a controller's image and condensed type text with a
// program document: CompareImages, plus region 14 when the type text differs
// (as an exact byte string) from the document's. Raises EZELFileEmpty for an
// empty document.
TRegionFlags CompareProgram(const TZELImage& image, const std::string& typeText, const TZELFile& document);
