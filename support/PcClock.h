#pragma once

// One reading of the PC's local date and time.
struct TClockReading {
    int Year;    // full year, e.g. 2006
    int Month;   // 1..12
    int Day;     // 1..31
    int Hour;    // 0..23
    int Minute;  // 0..59
    int Second;  // 0..59
    int Weekday; // 1 = Sunday .. 7 = Saturday
};

TClockReading ReadPcClock();
