/*
 * Paces the simulator's answers to the speed of the line: a TSimPace, given the moment sending
 * began and the number of bytes, tells how many are due by now and when the next Chunk of bytes
 * may go.
 */
#include "tools/zelsim/detail/SimPace.h"

#include <algorithm>

namespace {

constexpr int64_t BitsPerByte = 11;
constexpr int64_t Baud = 115200;
constexpr int64_t NanosecondsPerSecond = 1000000000;

// When n bytes have crossed the line, from the start.
std::chrono::nanoseconds LineTime(int64_t n)
{
    // Eleven bits per byte at 115200 baud, rounded up: one byte takes 95487 ns.
    return std::chrono::nanoseconds((n * BitsPerByte * NanosecondsPerSecond + Baud - 1) / Baud);
}

} // namespace

TSimPace::TSimPace(TClock::time_point start, int32_t count) : FStart(start), FCount(count)
{
}

int32_t TSimPace::DueAt(TClock::time_point now) const
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - FStart);
    if (elapsed >= LineTime(FCount))
        return FCount;
    if (elapsed.count() <= 0)
        return 0;
    return static_cast<int32_t>(elapsed.count() * Baud / (BitsPerByte * NanosecondsPerSecond));
}

TSimPace::TClock::time_point TSimPace::NextSend(int32_t sent) const
{
    return FStart + LineTime(std::min(sent + Chunk, FCount));
}
