#pragma once

#include <chrono>
#include <cstdint>

// The schedule of a paced answer of count bytes that starts at start: byte k
// (from 0) is due when it would have crossed the line at 115200 baud with 11
// bit times a byte, start + (k + 1) byte times. The simulator sends what is
// due and sleeps until the next chunk is complete, so that after a
// scheduling hiccup it sends everything due at once instead of falling
// behind.
class TSimPace {
public:
    using TClock = std::chrono::steady_clock;
    // Bytes sent together while on time: a wake-up every 8 byte times.
    static constexpr int32_t Chunk = 8;

    TSimPace(TClock::time_point start, int32_t count);
    // How many bytes, from the first, are due at now.
    int32_t DueAt(TClock::time_point now) const;
    // When to send next, once sent bytes are out: when the next chunk is due.
    TClock::time_point NextSend(int32_t sent) const;

private:
    TClock::time_point FStart;
    int32_t FCount;
};
