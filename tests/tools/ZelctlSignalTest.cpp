#include "BackgroundProgram.h"
#include "ComPort.h"
#include "RowName.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "UucpLock.h"
#include "ZELSimulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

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
        args.insert(args.end(), {"--device", Sim.SlavePath()});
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
        args.insert(args.end(), {"--device", Sim.SlavePath()});
        const TProgramRun run = RunProgram(Program, args, Folder.Path());
        EXPECT_EQ(run.ExitStatus, 0) << command[0] << ": " << run.Err;
    }
}

// A signal in the middle of a transfer lets the command run to its end
// (here: an image one byte short, which the computer awaits for 1500 ms);
// then the signal ends zelctl.
TEST_P(ZelctlStopTest, ATransferRunsToItsEndBeforeTheSignalEndsZelctl)
{
    Sim.SetFault(TSimFault::ShortImage);
    TBackgroundProgram zelctl = Start({"load", Folder.Path("OUT.ZEL"), "--number", "0", "--quiet"});
    constexpr int64_t UpToTheImage = 1 + 3 + 1; // identity request, read request, go-ahead
    while (Sim.BytesReceived() < UpToTheImage)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const TProgramEnd end = zelctl.Stop(GetParam().Signal);

    EXPECT_EQ(end.Signal, GetParam().Signal);
    const std::string failure = "zelctl: Bei der Kommunikation mit der ZEL ist ein Fehler aufgetreten.\n"
                                "zelctl: /dev/pts/";
    EXPECT_EQ(end.Err.substr(0, failure.size()), failure);
    ExpectPortReleased();
}

INSTANTIATE_TEST_SUITE_P(Signals, ZelctlStopTest,
                         testing::Values(TStopSignalRow {"Term", SIGTERM}, TStopSignalRow {"HangUp", SIGHUP},
                                         TStopSignalRow {"Interrupt", SIGINT},
                                         TStopSignalRow {"BrokenPipe", SIGPIPE}),
                         RowName());

} // namespace
