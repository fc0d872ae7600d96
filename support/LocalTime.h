#pragma once

#include <ctime>

// A moment as the local clock shows it: the broken-down time (as localtime
// gives it) and the offset of local time from UTC in minutes at that moment,
// daylight saving included (east of Greenwich positive).
struct TLocalTime {
    std::tm Time;
    int UtcOffsetMinutes;
};

TLocalTime LocalTime(std::time_t moment);
