/*
 * Checks TPollBackoff, whose Failed returns the next wait and counts the failure, and whose
 * Succeeded starts the schedule again. Waits collects the waits of count failures in a row.
 */
#include "polling/PollBackoff.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using std::chrono::milliseconds;

std::vector<int64_t> Waits(TPollBackoff& backoff, int count)
{
    std::vector<int64_t> waits;
    for (int i = 0; i < count; ++i)
        waits.push_back(backoff.Failed().count());
    return waits;
}

TEST(PollBackoffTest, DoublesFromAShortWaitUpToFiveSeconds)
{
    TPollBackoff backoff;
    // From 100 ms the wait doubles; the next after 3200 would be 6400, so it is held at 5000.
    EXPECT_EQ(Waits(backoff, 9), (std::vector<int64_t> {100, 200, 400, 800, 1600, 3200, 5000, 5000, 5000}));
    EXPECT_EQ(backoff.Failures(), 9);
}

TEST(PollBackoffTest, ASuccessStartsTheScheduleAgain)
{
    TPollBackoff backoff({milliseconds(10), milliseconds(35)});
    // With 10 and 35: 10, then 20, then 40 is held at 35.
    EXPECT_EQ(Waits(backoff, 4), (std::vector<int64_t> {10, 20, 35, 35}));
    backoff.Succeeded();
    EXPECT_EQ(backoff.Failures(), 0);
    EXPECT_EQ(Waits(backoff, 2), (std::vector<int64_t> {10, 20}));
}

// Days of failures neither overflow the wait nor the count.
TEST(PollBackoffTest, StaysAtTheLongestWaitForEver)
{
    TPollBackoff backoff;
    for (int i = 0; i < 100000; ++i)
        backoff.Failed();
    EXPECT_EQ(backoff.Failed(), milliseconds(5000));
}

} // namespace
