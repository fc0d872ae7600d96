#include "support/LocalTime.h"

// The C runtime's broken-down time has no offset field: the local fields
// read as UTC lie the offset away from the moment itself.
TLocalTime LocalTime(std::time_t moment)
{
    TLocalTime local {};
    localtime_s(&local.Time, &moment);
    std::tm asUtc = local.Time;
    local.UtcOffsetMinutes = static_cast<int>((_mkgmtime(&asUtc) - moment) / 60);
    return local;
}
