#include "link/ComPort.h"
#include "link/detail/UucpLock.h"
#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"
#include "tests/common/WaitUntil.h"
#include "tests/tools/BackgroundProgram.h"
#include "tests/tools/RunProgram.h"
#include "tools/zelsim/ZELSimulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct TStopSignalRow {
    std::string Name;
    int Signal;
};

// zelctl installed in a temporary folder, talking to a simulated controller
// on --device; each row is one of the signals that stop a program.
class ZelctlStopTest : public testing::TestWithParam<TStopSignalRow> {
protected:
    ZelctlStopTest()
    {
        fs::copy_file(ZELCTL_PATH, Program);
        Sim.SetPacing(false);
    }

    TBackgroundProgram Start(std::vector<std::string> args) const
    {
        args.insert(args.end(), {"--device", Sim.SlavePath(), "--timeout", "1000"});
        return TBackgroundProgram(Program, args, Folder.Path());
    }

    // The port can be opened again (the exclusive flag is cleared) and no
    // lock file of zelctl is left.
    void ExpectPortReleased() const
    {
        TComPort port;
        port.SetDevicePath(Sim.SlavePath());
        EXPECT_NO_THROW(port.Open());
        if (port.IsOpen())
            port.Close();
        for (const char* folder : {"/run/lock/", "/var/lock/"})
            EXPECT_FALSE(fs::exists(folder + UucpLock::LockFileName(Sim.SlavePath()))) << folder;
    }

    // Runs zelctl with args and sends it the row's signal when the simulator
    // receives request, before it answers; returns how zelctl ended by itself.
    TProgramEnd StopAtRequest(uint8_t request, const std::vector<std::string>& args)
    {
        std::atomic<pid_t> pid {0};
        const int signal = GetParam().Signal;
        Sim.SetRequestObserver([&pid, request, signal](uint8_t arrived) {
            if (arrived == request && WaitUntil([&pid] { return pid != 0; }))
                kill(pid, signal);
        });
        TBackgroundProgram zelctl = Start(args);
        pid = zelctl.Pid();
        const TProgramEnd end = zelctl.Finish(static_cast<int>(WaitLimit.count()));
        Sim.SetRequestObserver(nullptr);
        return end;
    }

    TTempFolder Folder;
    const std::string Program = Folder.Path("zelctl");
    TZELSimulator Sim;
};

TEST_P(ZelctlStopTest, StatusWatchEndsWithSuccessAndReleasesThePort)
{
    TBackgroundProgram zelctl = Start({"status", "--watch", "--json"});
    ASSERT_NE(zelctl.ReadLine(), "") << "polling";

    const TProgramEnd end = zelctl.Stop(GetParam().Signal);

    EXPECT_TRUE(end.Exited) << "signal " << end.Signal;
    EXPECT_EQ(end.ExitStatus, 0) << end.Err;
    ExpectPortReleased();
}

// After a watch ended by a signal, the next commands find the port free and
// the controller in step.
TEST_P(ZelctlStopTest, CommandsAfterAStoppedWatchWork)
{
    TBackgroundProgram watch = Start({"status", "--watch"});
    ASSERT_NE(watch.ReadLine(), "") << "polling";
    watch.Stop(GetParam().Signal);

    const std::string file = Folder.Path("NEU.ZEL");
    ASSERT_EQ(RunProgram(Program, {"new", file}, Folder.Path()).ExitStatus, 0);
    for (const std::vector<std::string>& command :
         {std::vector<std::string> {"info"}, {"dump", file}, {"status"}}) {
        std::vector<std::string> args = command;
        args.insert(args.end(), {"--device", Sim.SlavePath(), "--timeout", "1000"});
        const TProgramRun run = RunProgram(Program, args, Folder.Path());
        EXPECT_EQ(run.ExitStatus, 0) << command[0] << ": " << run.Err;
    }
}

// A signal while the image is on its way: the transfer ends (the link stays
// in step), LOAD writes no file, and zelctl exits by itself with 128 + the
// signal's number, its JSON saying the same and reaching the pipe.
TEST_P(ZelctlStopTest, AStopDuringLoadWritesNoFileAndExitsWithTheSignalsStatus)
{
    const std::string file = Folder.Path("OUT.ZEL");
    const TProgramEnd end = StopAtRequest(ZELByte::ReadRequest, {"load", file, "--number", "0", "--quiet", "--json"});

    EXPECT_TRUE(end.Exited) << "signal " << end.Signal;
    EXPECT_EQ(end.ExitStatus, 128 + GetParam().Signal) << end.Err;
    EXPECT_TRUE(end.Out.find("\"exit_status\":" + std::to_string(128 + GetParam().Signal)) != std::string::npos)
        << end.Out;
    EXPECT_FALSE(fs::exists(file));
    ExpectPortReleased();
}

TEST_P(ZelctlStopTest, AStopDuringBackupWritesNoFile)
{
    const std::string folder = Folder.Path("backups");
    fs::create_directory(folder);
    const TProgramEnd end = StopAtRequest(ZELByte::ReadRequest, {"backup", "--dir", folder, "--quiet"});

    EXPECT_EQ(end.ExitStatus, 128 + GetParam().Signal) << end.Err;
    EXPECT_EQ(end.Out, "");
    EXPECT_TRUE(fs::is_empty(folder));
}

// A signal during the identity request: the image (or the status block) is
// not asked for at all.
TEST_P(ZelctlStopTest, AStopDuringTheIdentityRequestAsksNoMore)
{
    for (const std::vector<std::string>& command :
         {std::vector<std::string> {"load", Folder.Path("OUT.ZEL"), "--number", "0", "--quiet"}, {"status"}}) {
        const std::size_t before = Sim.Transactions().size();
        const TProgramEnd end = StopAtRequest(ZELByte::IdentityRequest, command);

        EXPECT_EQ(end.ExitStatus, 128 + GetParam().Signal) << command[0] << ": " << end.Err;
        // The identity request of an info after it is the next the controller
        // sees (whether or not a busy machine lets info take the answer in time).
        RunProgram(Program, {"info", "--device", Sim.SlavePath(), "--timeout", "1000"}, Folder.Path());
        ASSERT_TRUE(Sim.WaitForTransactions(before + 2, static_cast<int32_t>(WaitLimit.count())));
        const std::vector<TSimTransaction> transactions = Sim.Transactions();
        ASSERT_EQ(transactions.size(), before + 2) << command[0] << ": " << transactions.back().Text;
        EXPECT_EQ(transactions[before].Request, ZELByte::IdentityRequest);
        EXPECT_EQ(transactions[before + 1].Request, ZELByte::IdentityRequest);
    }
    EXPECT_FALSE(fs::exists(Folder.Path("OUT.ZEL")));
}

INSTANTIATE_TEST_SUITE_P(Signals, ZelctlStopTest,
                         testing::Values(TStopSignalRow {"Term", SIGTERM}, TStopSignalRow {"HangUp", SIGHUP},
                                         TStopSignalRow {"Interrupt", SIGINT},
                                         TStopSignalRow {"BrokenPipe", SIGPIPE}),
                         RowName());

} // namespace
