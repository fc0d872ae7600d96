#pragma once

#include "tests/common/WaitUntil.h"

#include <QTest>

// Waits for condition while the GUI keeps handling its events, as it would
// while a user watches.
inline bool WaitProcessingEvents(const std::function<bool()>& condition, std::chrono::milliseconds limit = WaitLimit)
{
    return WaitUntil(condition, [] { QTest::qWait(20); }, limit);
}
