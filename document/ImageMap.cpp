/*
 * Maps each byte offset of a program image to one of the sixteen regions that VERIFY reports, and
 * gives each region its display name. RegionOfOffset scans the fixed range table in order and
 * returns the region of the first row that holds the offset, so rows that overlap are settled by
 * their position. An offset that lies in no row gives ZELRegionNone.
 */
#include "document/ImageMap.h"

#include "document/detail/ZELLayout.h"

#include <algorithm>

namespace {

// One inclusive range First..Last of image offsets that belongs to Region.
struct TRegionRange {
    int Region;
    int32_t First;
    int32_t Last;
};

// The rows of the image map in their order of test; the first range that
// holds an offset gives its region. The single bytes of regions 13 and 11
// come before region 7 takes the rest of the factor and offset area.
constexpr TRegionRange kRanges[] = {
    {0, 0, 4095},
    {1, 6656, 6687},
    {2, 4096, 5119},
    {3, 6832, 6911}, {3, 7168, 8159},
    {4, 5120, 5631},
    {5, 5632, 6143},
    {6, 6144, 6655},
    {13, 6917, 6918}, {13, 6925, 6926}, {13, 6933, 6934}, {13, 6941, 6942},
    {13, 6949, 6950}, {13, 6957, 6958}, {13, 6965, 6966}, {13, 6973, 6974}, {13, 6981, 6981},
    {11, 6982, 6982}, {11, 6989, 6990}, {11, 6997, 6997},
    {7, 6912, 7167},
    {8, 6688, 6719}, {8, 6792, 6792}, {8, 6796, 6799}, {8, 8160, 8160},
    {9, 6720, 6751}, {9, 6793, 6793}, {9, 6800, 6803}, {9, 8161, 8161},
    {10, 6752, 6783}, {10, 6794, 6794}, {10, 6804, 6807}, {10, 8162, 8162},
    {11, 6784, 6789},
    {12, 6795, 6795}, {12, 6808, 6811},
    {13, 6812, 6812}, {13, 8163, 8181},
    {14, ZELLayout::ProgramNumber, ZELLayout::ProgramNumber + 1}, {14, 8182, 8182},
    {15, 6813, 6831}, {15, 8189, 8189},
};

} // namespace

const std::string& RegionName(int region)
{
    // Indexed by region number, so the order of the names must match the region numbers used in
    // the range table.
    static const std::array<std::string, ZELRegionCount> names = {
        "Anweisungsliste (AWL)",
        "Text (Normalanzeige)",
        "LCD-Text (F01-F32)",
        "PRN-Text (F01-F32)",
        "LCD-Text (K01-K16)",
        "LCD-Text (KC01-KC16)",
        "LCD-Text (KT01-KT16)",
        "Faktor- / Offsetwerte",
        "Konstante K01-K16",
        "Konstante KC01-KC16",
        "Konstante KT01-KT16",
        "Vektor V1..V3 / SMS",
        "Analog- / Betriebsart",
        "RS485 / Drucker / Modem",
        "Type / Version / Nummer",
        "Datum / Uhrfunktion",
    };
    // at() raises std::out_of_range for any region outside 0..15, ZELRegionNone included.
    return names.at(static_cast<std::size_t>(region));
}

int RegionOfOffset(int32_t offset)
{
    // Linear scan. For example, 6917 matches a region 13 row before the region 7 row 6912..7167
    // and gives 13, while 6919 falls through to region 7.
    const auto range = std::find_if(std::begin(kRanges), std::end(kRanges), [offset](const TRegionRange& r) {
        return offset >= r.First && offset <= r.Last;
    });
    // Offsets in no row, such as 8183 or 8184..8188, give ZELRegionNone.
    return range == std::end(kRanges) ? ZELRegionNone : range->Region;
}
