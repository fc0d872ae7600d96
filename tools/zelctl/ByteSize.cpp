/*
 * Formats a byte count as German text with a comma decimal, stepping through 1024-based units up
 * to TB.
 */
#include "tools/zelctl/ByteSize.h"

#include <cmath>
#include <iterator>

std::string ByteSizeText(std::uintmax_t bytes)
{
    if (bytes < 1024)
        return std::to_string(bytes) + " Byte";
    static const char* const Units[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // Rounded to tenths, 1024,0 of a unit is 1,0 of the next.
    while (std::round(value * 10) >= 10240 && unit + 1 < std::size(Units)) {
        value /= 1024;
        ++unit;
    }
    // For example, 1536 bytes gives value 1.5, tenths 15 and the text "1,5 KB".
    const auto tenths = static_cast<std::uintmax_t>(std::llround(value * 10));
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " " + Units[unit];
}
