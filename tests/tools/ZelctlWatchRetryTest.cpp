#include "polling/detail/StatusRecordingPlatform.h"
#include "polling/StatusRecording.h"
#include "tests/common/WaitUntil.h"
#include "tests/tools/BackgroundProgram.h"
#include "tests/tools/ZelctlLinkFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Watching and recording against a controller that falls silent for a while:
// the gaps are marked, and polling goes on until stopped or until
// --max-failures failures in a row.
class ZelctlWatchRetry : public ZelctlLink {
protected:
    TBackgroundProgram Start(std::vector<std::string> args) const
    {
        args.insert(args.end(), {"--device", Sim.SlavePath(), "--timeout", "1000"});
        return TBackgroundProgram(Folder.Path("zelctl"), args, Folder.Path());
    }
    // What the recording holds so far; empty while it has no header yet.
    TStatusRecording Recorded() const
    {
        try {
            return ReadStatusRecording(Csv, [](const std::string&) { return true; });
        } catch (const EStatusRecording&) {
            return {};
        }
    }

    const std::string Csv = Folder.Path("rec.csv");
};

TEST_F(ZelctlWatchRetry, RecordingGoesOnOverASilenceWithGapRows)
{
    TBackgroundProgram zelctl = Start({"status", "--record", Csv, "--kinds", "C"});
    ASSERT_TRUE(WaitUntil([&] { return Recorded().TimesMs.size() >= 3; }));

    Sim.SetFault(TSimFault::Silence);
    ASSERT_TRUE(WaitUntil([&] { return Recorded().GapTimesMs.size() >= 3; }));
    const std::size_t rowsInTheGap = Recorded().TimesMs.size();
    Sim.SetFault(TSimFault::None);
    ASSERT_TRUE(WaitUntil([&] { return Recorded().TimesMs.size() >= rowsInTheGap + 3; }));
    const TProgramEnd end = zelctl.Stop(SIGINT);

    EXPECT_EQ(end.ExitStatus, 0) << end.Err;
    const TStatusRecording recording = Recorded();
    ASSERT_GE(recording.GapTimesMs.size(), 3u);
    EXPECT_LT(recording.TimesMs.front(), recording.GapTimesMs.front());
    EXPECT_GT(recording.TimesMs.back(), recording.GapTimesMs.back()) << "rows of values again after the gap";
    EXPECT_TRUE(Contains(end.Err, "zelctl: Verbindung gestört um ")) << end.Err;
    EXPECT_TRUE(Contains(end.Err, LinkResultText(ZELResult::NotReady) + " Neuer Versuch in 0,1 s.")) << end.Err;
    EXPECT_TRUE(Contains(end.Err, " Neuer Versuch in 0,4 s.")) << "the back-off grows: " << end.Err;
}

TEST_F(ZelctlWatchRetry, RecordingEndsAfterMaxFailuresInARowWithTheLinksResultCode)
{
    TBackgroundProgram zelctl = Start({"status", "--record", Csv, "--kinds", "C", "--max-failures", "3"});
    ASSERT_TRUE(WaitUntil([&] { return Recorded().TimesMs.size() >= 3; }));

    const std::size_t gapsBefore = Recorded().GapTimesMs.size(); // a busy machine may have made some
    Sim.SetFault(TSimFault::Silence);
    const TProgramEnd end = zelctl.Finish(static_cast<int>(WaitLimit.count()));

    EXPECT_EQ(end.ExitStatus, 5) << end.Err;
    EXPECT_TRUE(Contains(end.Err, "zelctl: " + LinkResultText(ZELResult::NotReady) + "\n")) << end.Err;
    EXPECT_EQ(Recorded().GapTimesMs.size(), gapsBefore + 2) << "the third failure ends it";
}

// Through a pipe the watch writes a line for the failed poll, then views again.
TEST_F(ZelctlWatchRetry, WatchWritesALineForAFailedPollAndGoesOn)
{
    TBackgroundProgram zelctl = Start({"status", "--watch", "--kinds", "K"});
    ASSERT_NE(zelctl.ReadLine(), "") << "polling";

    Sim.SetFault(TSimFault::Silence);
    std::string line;
    ASSERT_TRUE(WaitUntil([&] { return (line = zelctl.ReadLine()).rfind("Verbindung gestört um ", 0) == 0; }));
    Sim.SetFault(TSimFault::None);
    EXPECT_TRUE(Contains(line, LinkResultText(ZELResult::NotReady))) << line;
    ASSERT_TRUE(WaitUntil([&] { return Contains(zelctl.ReadLine(), "Zustand 0x00"); })) << "views again";
    EXPECT_EQ(zelctl.Stop(SIGINT).ExitStatus, 0);
}

// As JSON a failed poll is a record of its own: its time, the link's result
// and its message, and the wait before the next attempt.
TEST_F(ZelctlWatchRetry, WatchAsJsonGivesAnObjectForAFailedPoll)
{
    TBackgroundProgram zelctl = Start({"status", "--watch", "--json", "--kinds", "K"});
    ASSERT_NE(zelctl.ReadLine(), "") << "polling";

    Sim.SetFault(TSimFault::Silence);
    std::string line;
    ASSERT_TRUE(WaitUntil([&] { return Contains(line = zelctl.ReadLine(), "\"result_code\":"); }));
    Sim.SetFault(TSimFault::None);
    EXPECT_EQ(line.rfind(R"({"command":"status","record":"gap","time":")", 0), 0u) << line;
    EXPECT_TRUE(Contains(line, R"("result_code":5,"link_result":"not_ready","link_result_text":")" +
                                   LinkResultText(ZELResult::NotReady) + R"(","retry_ms":100})"))
        << line;
    ASSERT_TRUE(WaitUntil([&] { return Contains(zelctl.ReadLine(), "\"kinds\":"); })) << "snapshots again";
    EXPECT_EQ(zelctl.Stop(SIGINT).ExitStatus, 0);
}

// For a script (stderr a pipe) one line says where the rows go, from the
// root and through a link, and nothing tells the size.
TEST_F(ZelctlWatchRetry, ARecordingSaysOnceWhereItWrites)
{
    fs::create_directory(Folder.Path("data"));
    WriteFileBytes(Folder.Path("data/real.csv"), "");
    fs::create_symlink("data/real.csv", Folder.Path("link.csv"));
    TBackgroundProgram zelctl = Start({"status", "--record", "link.csv", "--kinds", "C"});
    ASSERT_TRUE(WaitUntil([&] { return fs::file_size(Folder.Path("data/real.csv")) > 1024; }));

    const TProgramEnd end = zelctl.Stop(SIGINT);

    EXPECT_EQ(end.ExitStatus, 0);
    EXPECT_EQ(end.Err, "zelctl: Aufzeichnung in " + fs::canonical(Folder.Path("data/real.csv")).string() + "\n");
}

TEST_F(ZelctlWatchRetry, ADanglingLinkIsNotRecordedThrough)
{
    const std::string target = Folder.Path("elsewhere.csv");
    fs::create_symlink(target, Csv);

    const TProgramRun run = Run({"status", "--record", Csv});

    EXPECT_EQ(run.ExitStatus, 74);
    EXPECT_TRUE(Contains(run.Err, Csv + ": " + DanglingLinkText)) << run.Err;
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(Sim.BytesReceived(), 0);
}

TEST_F(ZelctlWatchRetry, MaxFailuresIsAtLeastOneAndOnlyForPolling)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string> {"status", "--watch", "--max-failures", "0"}, {"status", "--max-failures", "2"}})
        EXPECT_EQ(Run(args).ExitStatus, 64) << args.back();
    EXPECT_EQ(Sim.BytesReceived(), 0);
}

} // namespace
