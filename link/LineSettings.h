#pragma once

#include <cstdint>

// The parity and stop bits of a serial line. Each backend maps them to its
// own codes (termios flags, the Windows line state, the RFC 2217 values); a
// value outside the enumerators changes nothing there.
enum class TParity : uint8_t { None, Odd, Even, Mark, Space };
// POSIX has no one and a half stop bits: there it gives two.
enum class TStopBits : uint8_t { One, OnePointFive, Two };
