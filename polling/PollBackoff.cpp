/*
 * Doubles First once per earlier failure, capped at Longest; the failure count saturates at
 * INT32_MAX.
 */
#include "polling/PollBackoff.h"

#include <algorithm>

std::chrono::milliseconds TPollBackoff::Failed()
{
    std::chrono::milliseconds wait = FSchedule.First;
    for (int32_t i = 0; i < FFailures && wait < FSchedule.Longest; ++i)
        wait *= 2;
    if (FFailures < INT32_MAX)
        ++FFailures;
    return std::min(wait, FSchedule.Longest);
}
