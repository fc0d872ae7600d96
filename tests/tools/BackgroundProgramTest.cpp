#include "tests/tools/BackgroundProgram.h"
#include "tests/tools/RunProgram.h"

#include <gtest/gtest.h>

// Programs that hang do not hold a test for ever: their sleeps stand for a hang.
namespace {

// A program that ignores the signal is killed once the wait has run out.
TEST(BackgroundProgram, StopKillsAProgramThatIgnoresTheSignal)
{
    TBackgroundProgram program("/bin/sh", {"-c", "trap '' TERM; echo ready; exec sleep 600"});
    ASSERT_EQ(program.ReadLine(static_cast<int>(WaitLimit.count())), "ready");

    const TProgramEnd end = program.Stop(SIGTERM, std::chrono::milliseconds(200));

    EXPECT_FALSE(end.Exited);
    EXPECT_EQ(end.Signal, SIGKILL);
}

TEST(RunProgram, KillsAProgramStillRunningAfterTheLimit)
{
    const TProgramRun run = RunProgram("/bin/sh", {"-c", "exec sleep 600"}, ".", std::chrono::milliseconds(200));

    EXPECT_EQ(run.ExitStatus, -1);
    EXPECT_NE(run.Err.find("killed"), std::string::npos) << run.Err;
}

} // namespace
