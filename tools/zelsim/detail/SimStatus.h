#pragma once

#include "document/ZELFile.h"
#include "link/ZELLink.h"

#include <cstdint>
#include <ctime>

// The status block of a running controller whose program is image, tenths
// seconds after it started: inputs toggle at rates of their own, a light runs
// through the markers, counters count, timers run, the constants are those of
// the image. With the image's clock-function flag set, T16 holds the clock
// (weekday, hours and minutes of now).
TStatusBlock LiveStatusBlock(const TZELImage& image, int64_t tenths, const std::tm& now);
