#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

using TWallClock = std::chrono::system_clock;

// An ISO 8601 timestamp in local time with milliseconds and the offset from
// UTC, e.g. "2026-12-14T16:09:08.123+01:00".
std::string IsoTimestamp(TWallClock::time_point time);
// Milliseconds since 1970-01-01T00:00Z of a timestamp of that form (or with
// "Z" for the offset); nullopt for any other text.
std::optional<int64_t> ParseIsoTimestamp(const std::string& text);
