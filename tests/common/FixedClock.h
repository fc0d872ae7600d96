#pragma once

#include "support/PcClock.h"

// The PC clock the tests run at, so that every stamped date and time is known.
constexpr TClockReading Sunday5March2006 {2006, 3, 5, 14, 7, 9, 1};
