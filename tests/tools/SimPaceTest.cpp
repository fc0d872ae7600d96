/*
 * Checks TSimPace, which tells how many of Count bytes are due at a given time when each byte
 * takes one byte time from Start, and when the next chunk will be due.
 */
#include "tests/common/RowName.h"
#include "tools/zelsim/detail/SimPace.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const TSimPace::TClock::time_point Start {};
constexpr auto ByteTime = 95487ns; // 11 bits at 115200 baud, rounded up

struct TDueRow {
    std::string Name;
    int32_t Count;
    std::chrono::nanoseconds Elapsed;
    int32_t Due;
};

class SimPaceDueTest : public testing::TestWithParam<TDueRow> {};

TEST_P(SimPaceDueTest, SendsWhatHasCrossedTheLineByThen)
{
    const TDueRow& row = GetParam();
    EXPECT_EQ(TSimPace(Start, row.Count).DueAt(Start + row.Elapsed), row.Due);
}

INSTANTIATE_TEST_SUITE_P(
    Schedule, SimPaceDueTest,
    testing::Values(TDueRow {"NothingAtTheStart", 192, 0ns, 0}, TDueRow {"NothingBeforeTheFirstByte", 192, 95000ns, 0},
                    TDueRow {"FirstByteAfterOneByteTime", 192, ByteTime, 1},
                    TDueRow {"TenBytesAfterTenByteTimes", 192, 10 * ByteTime, 10},
                    // A scheduling hiccup: what is due goes out together.
                    TDueRow {"WholeStatusBlockAfterAHundredMilliseconds", 192, 100ms, 192},
                    TDueRow {"PartOfTheImageAfterAHundredMilliseconds", 8192, 100ms, 1047},
                    TDueRow {"NeverMoreThanTheAnswer", 33, 10s, 33}),
    RowName());

TEST(SimPaceTest, WakesWhenTheNextChunkIsDue)
{
    const TSimPace pace(Start, 20);
    EXPECT_EQ(pace.DueAt(pace.NextSend(0)), TSimPace::Chunk);
    EXPECT_EQ(pace.DueAt(pace.NextSend(5)), 5 + TSimPace::Chunk);
    // With 16 of 20 sent, only 4 remain, so the next send is when byte 20 is due.
    EXPECT_EQ(pace.DueAt(pace.NextSend(16)), 20) << "the last chunk is the rest";
    // One nanosecond earlier only 19 are due, so NextSend is exactly the instant the last byte
    // comes due.
    EXPECT_EQ(pace.DueAt(pace.NextSend(16) - 1ns), 19);
}

} // namespace
