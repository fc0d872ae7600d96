/*
 * Builds a 192-byte status block whose values change over time. Tick counters drive bit fields and
 * 16 pairs of counter and timer words, and the image's high bit at its ImageClockDay byte swaps
 * the last timer word for the local clock. Bytes 96 to 191 are the 96 bytes copied from the image
 * at offset 6688.
 */
#include "tools/zelsim/detail/SimStatus.h"

#include <cstring>

namespace {

constexpr int32_t ImageConstants = 6688;
constexpr int32_t ImageClockDay = 8189;
constexpr int32_t StatusConstants = 96;
constexpr int32_t ConstantBytes = 96;

void SetBit(TStatusBlock& block, int32_t offset, int32_t index, bool on)
{
    // Only sets bits, never clears them, so it relies on the block starting zeroed.
    if (on)
        block[offset + index / 8] |= static_cast<uint8_t>(1 << (index % 8));
}

void SetWord(TStatusBlock& block, int32_t offset, int32_t index, uint32_t value)
{
    block[offset + 2 * index] = static_cast<uint8_t>(value & 0xFF);
    block[offset + 2 * index + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Weekday (1 = Sunday), hours and minutes in the bit fields of the clock word.
uint16_t ClockWord(const std::tm& now)
{
    const unsigned day = static_cast<unsigned>(now.tm_wday) + 1;
    const unsigned hour = static_cast<unsigned>(now.tm_hour);
    const unsigned minute = static_cast<unsigned>(now.tm_min);
    // Example: a Tuesday (tm_wday 2, so day 3) at 14:37 packs to 3<<13 | 1<<11 | 4<<7 | 3<<4 | 7 =
    // 0x6A37.
    return static_cast<uint16_t>(day << 13 | (hour / 10) << 11 | (hour % 10) << 7 | (minute / 10) << 4 | minute % 10);
}

} // namespace

TStatusBlock LiveStatusBlock(const TZELImage& image, int64_t tenths, const std::tm& now)
{
    TStatusBlock block {};
    // A negative tick is clamped to zero.
    const auto tick = static_cast<uint64_t>(tenths < 0 ? 0 : tenths);
    for (int32_t n = 0; n < 32; ++n) {
        SetBit(block, 0, n, (tick / (n + 1)) % 2 == 1);
        SetBit(block, 4, n, (tick / (n + 2)) % 3 == 0);
        // One bit walks through the 32 bits here, moving every 20 ticks, that is every 2 s; the
        // loop below walks one bit through 128 bits every 0.2 s.
        SetBit(block, 24, n, (tick / 20) % 32 == static_cast<uint64_t>(n));
    }
    for (int32_t n = 0; n < 128; ++n)
        SetBit(block, 8, n, (tick / 2) % 128 == static_cast<uint64_t>(n));
    for (int32_t n = 0; n < 16; ++n) {
        const uint64_t count = tick / (n + 1);
        const uint64_t timer = (tick + 10 * static_cast<uint64_t>(n)) % (100 * static_cast<uint64_t>(n + 1));
        SetBit(block, 28, n, count % 10 >= 5);
        SetBit(block, 30, n, timer < 50 * static_cast<uint64_t>(n + 1));
        SetWord(block, 32, n, static_cast<uint32_t>(count % 65536));
        SetWord(block, 64, n, static_cast<uint32_t>(timer));
    }
    if ((image[ImageClockDay] & 0x80) != 0)
        SetWord(block, 64, 15, ClockWord(now));
    // Fills the second half of the block, after the counter words that end at byte 95.
    std::memcpy(block.data() + StatusConstants, image.data() + ImageConstants, ConstantBytes);
    return block;
}
