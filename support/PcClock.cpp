#include "support/PcClock.h"

#include "support/LocalTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>

TClockReading ReadPcClock()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm local = LocalTime(now).Time;
    // A leap second reads as 60, which the controller's clock cannot hold.
    return TClockReading {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min,         std::min(local.tm_sec, 59), local.tm_wday + 1};
}
