/*
 * Decodes the status block read from the controller into row states and value texts. Each kind has
 * a byte offset for its state bits (StatusStateOffset) and one for its little-endian 16-bit words
 * (StatusValueOffset). Callers pass such an offset with a row index to StatusBitSet,
 * StatusValueWord or FormatStatusValue. When the bit or word lies past the block, these return
 * false, 0 or an empty text.
 */
#include "status/StatusDecode.h"

#include "support/Utils.h"

#include <array>

const char* const StatusInitialValueText = "WW.00:00";

namespace {

constexpr int32_t BlockSize = static_cast<int32_t>(std::tuple_size_v<TStatusBlock>);

uint16_t StatusWord(const TStatusBlock& block, int32_t first)
{
    // The low byte comes first, for example bytes 0x34 and 0x12 give 0x1234.
    return static_cast<uint16_t>(block[first] | (block[first + 1] << 8));
}

std::string SecondsText(uint16_t value)
{
    // The word is padded to five digits and a point is put before the last digit, for example 1234
    // gives "01234s" and then "0123.4s".
    std::string text = IntToZeroPadded(value, 5) + "s";
    text.insert(4, ".");
    return text;
}

// Day name, hour and minute digits from the bit fields 15..13, 12..11, 10..7,
// 6..4 and 3..0; digit fields above 9 are written as they are.
std::string WeekdayTimeText(uint16_t value, const std::string& weekdayText)
{
    const std::size_t day = value >> 13;
    // Each day name is two characters at position 2 * day. A weekdayText too short for that day
    // gives an empty name before the point.
    const std::string name = 2 * day < weekdayText.size() ? weekdayText.substr(2 * day, 2) : std::string();
    return name + "." + std::to_string((value >> 11) & 0x3) + std::to_string((value >> 7) & 0xF) + ":" +
           std::to_string((value >> 4) & 0x7) + std::to_string(value & 0xF);
}

} // namespace

bool StatusBitSet(const TStatusBlock& block, int32_t offset, int32_t index)
{
    if (offset < 0 || index < 0)
        return false;
    // Eight rows share a byte, for example offset 4 with index 10 reads byte 5, bit 2.
    const int64_t position = static_cast<int64_t>(offset) + index / 8;
    return position < BlockSize && (block[position] >> (index % 8) & 1) != 0;
}

std::string FormatStatusValue(const TStatusBlock& block, const std::string& weekdayText, int32_t offset,
                              int32_t index, int format)
{
    const int64_t first = static_cast<int64_t>(offset) + 2 * static_cast<int64_t>(index);
    // A word needs two bytes, so its first byte may be at most BlockSize - 2.
    if (first < 0 || first >= BlockSize - 1)
        return std::string();
    const uint16_t value = StatusWord(block, static_cast<int32_t>(first));
    switch (format) {
    case vfNumber:
        return IntToZeroPadded(value, 5);
    case vfSeconds:
        return SecondsText(value);
    case vfWeekdayTime:
        return WeekdayTimeText(value, weekdayText);
    default:
        return std::string();
    }
}

int32_t StatusStateOffset(TStatusKind kind)
{
    static const int32_t offsets[] = {0, 4, 8, 24, 28, 30, -1};
    // The tables are indexed by kind, and skConstant is the last entry.
    return kind <= skConstant ? offsets[kind] : -1;
}

int32_t StatusValueOffset(TStatusKind kind)
{
    static const int32_t offsets[] = {-1, -1, -1, -1, 32, 64, 96};
    return kind <= skConstant ? offsets[kind] : -1;
}

uint16_t StatusValueWord(const TStatusBlock& block, int32_t offset, int32_t index)
{
    const int64_t first = static_cast<int64_t>(offset) + 2 * static_cast<int64_t>(index);
    return offset < 0 || first < 0 || first >= BlockSize - 1 ? 0 : StatusWord(block, static_cast<int32_t>(first));
}

std::string StatusKindCaption(int kind)
{
    static const std::array<const char*, StatusKindCount> captions = {
        " INPUT", " OUTPUT", " MARKER", " FLAG", " COUNTER", " TIMER", " CONSTANT"};
    return kind >= 0 && kind < StatusKindCount ? captions[kind] : "";
}

int StatusImageIndex(int kind, bool on)
{
    if (kind == skConstant)
        return StatusConstantImageIndex;
    if (kind < 0 || kind > skConstant)
        return StatusNoImage;
    // Off and on images alternate per kind, for example a timer (5) that is on gets 11.
    return 2 * kind + (on ? 1 : 0);
}
