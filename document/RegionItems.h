#pragma once

#include "document/ImageMap.h"
#include "document/ZELFile.h"

#include <array>
#include <string>
#include <vector>

// One item of a region that differs, named as a technician knows it
// ("LCD-Text F03", "Konstante K05", "Konfigurationsbyte 6812"), with both
// values as text (UTF-8; texts in quotes as the screen shows them).
struct TImageItem {
    std::string Name;
    std::string FileValue;
    std::string ControllerValue;

    bool operator==(const TImageItem&) const = default;
};

// The differing items of every region, in region order and within a region
// in the order of their bytes. A region differs exactly when it has items.
using TRegionItems = std::array<std::vector<TImageItem>, ZELRegionCount>;

// The items behind CompareImages: bits 0..6 of byte 8189, the checksum and
// the clock stamp are left out.
TRegionItems CompareImageItems(const TZELImage& file, const TZELImage& controller);

// The items behind CompareProgram: CompareImageItems, plus the type text in
// region 14 when the controller's (condensed) one differs from the document's.
TRegionItems CompareProgramItems(const TZELImage& controllerImage, const std::string& controllerTypeText,
                                 const TZELFile& document);

// The line added to a negative result that comes only from the type text:
// a program that has not been through LOAD keeps "ZEL-??/N?,V9.5", and the
// controller its own. "" when anything else differs too (or nothing does).
std::string TypeTextOnlyNote(const TRegionItems& regions);

// Code page 437 bytes as the screen shows them (control bytes as their
// glyphs), in quotes.
std::string ScreenText(const std::string& bytes);

// True for each region that has items.
TRegionFlags RegionFlagsOf(const TRegionItems& items);

// Compares two images as VERIFY does: bits 0..6 of byte 8189 are left out,
// differing offsets mark their region. Type texts are compared separately.
TRegionFlags CompareImages(const TZELImage& a, const TZELImage& b);

// VERIFY's comparison of a controller's image and condensed type text with a
// program document: CompareImages, plus region 14 when the type text differs
// (as an exact byte string) from the document's. Raises EZELFileEmpty for an
// empty document.
TRegionFlags CompareProgram(const TZELImage& image, const std::string& typeText, const TZELFile& document);
