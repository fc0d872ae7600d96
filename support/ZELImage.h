#pragma once

#include <array>
#include <cstdint>

// The controller's program image: what the link sends and receives, and
// what the program document holds first.
constexpr int32_t ZELImageSize = 8192;
using TZELImage = std::array<uint8_t, ZELImageSize>;
