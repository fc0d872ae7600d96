/*
 * Breaks a moment into local time with localtime_r and turns tm_gmtoff's seconds into minutes.
 */
#include "support/LocalTime.h"

TLocalTime LocalTime(std::time_t moment)
{
    TLocalTime local {};
    localtime_r(&moment, &local.Time);
    local.UtcOffsetMinutes = static_cast<int>(local.Time.tm_gmtoff / 60);
    return local;
}
