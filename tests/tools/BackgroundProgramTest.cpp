#include "tests/tools/BackgroundProgram.h"

#include <gtest/gtest.h>

namespace {

// A program that ignores the signal is killed once the wait has run out,
// instead of holding the test for ever. Its sleep stands for a hang.
TEST(BackgroundProgram, StopKillsAProgramThatIgnoresTheSignal)
{
    TBackgroundProgram program("/bin/sh", {"-c", "trap '' TERM; echo ready; exec sleep 600"});
    ASSERT_EQ(program.ReadLine(static_cast<int>(WaitLimit.count())), "ready");

    const TProgramEnd end = program.Stop(SIGTERM, std::chrono::milliseconds(200));

    EXPECT_FALSE(end.Exited);
    EXPECT_EQ(end.Signal, SIGKILL);
}

} // namespace
