#include "ComPort.h"
#include "Paths.h"
#include "TestFiles.h"
#include "ZELLink.h"
#include "ZELSimulator.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// zelsim running in the background, its standard output read line by line.
class TRunningSim {
public:
    TRunningSim(const std::string& program, std::vector<std::string> args)
    {
        if (pipe(FOut) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, FOut[1], 1);
        posix_spawn_file_actions_addclose(&actions, FOut[0]);
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&FPid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(FOut[1]);
        if (spawned != 0)
            throw std::runtime_error("cannot start " + program);
    }
    ~TRunningSim()
    {
        if (FPid > 0)
            Stop(SIGKILL);
        close(FOut[0]);
    }

    // The next line, or "" when none comes within timeoutMs.
    std::string ReadLine(int timeoutMs = 5000)
    {
        while (FBuffer.find('\n') == std::string::npos) {
            pollfd ready {FOut[0], POLLIN, 0};
            char chunk[256];
            ssize_t got = 0;
            if (poll(&ready, 1, timeoutMs) <= 0 || (got = read(FOut[0], chunk, sizeof chunk)) <= 0)
                return "";
            FBuffer.append(chunk, static_cast<std::size_t>(got));
        }
        const auto end = FBuffer.find('\n');
        const std::string line = FBuffer.substr(0, end);
        FBuffer.erase(0, end + 1);
        return line;
    }

    // Sends the signal and returns the exit status, -1 when it did not exit.
    int Stop(int signal)
    {
        kill(FPid, signal);
        int status = 0;
        while (waitpid(FPid, &status, 0) < 0 && errno == EINTR) {
        }
        FPid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t FPid = 0;
    int FOut[2] = {-1, -1};
    std::string FBuffer;
};

TIdentityBlock ReadIdentity(TComPort& port, TResultCode& result)
{
    TZELLink link(port);
    TIdentityBlock identity {};
    result = link.OpenLink();
    if (result == ZELResult::Ok)
        result = link.ReadIdentityBlock(identity);
    link.CloseLink();
    return identity;
}

TEST(ZelsimTest, PrintsTheDeviceFirstAndServesItUntilTerminated)
{
    TRunningSim sim(ZELSIM_PATH, {"--state", "0x20", "--type", "ZEL-16/N", "--second", "NR 42"});
    const std::string device = sim.ReadLine();
    ASSERT_EQ(device.rfind("/dev/pts/", 0), 0u) << device;
    TComPort port;
    port.SetDevicePath(device);
    TResultCode result = 0;
    const TIdentityBlock identity = ReadIdentity(port, result);
    ASSERT_EQ(result, ZELResult::Ok);
    EXPECT_EQ(identity[0], 0x20);
    EXPECT_EQ(IdentityTypeText(identity), "ZEL-16/N        ");
    EXPECT_EQ(IdentitySecondText(identity), "NR 42           ");
    EXPECT_EQ(sim.Stop(SIGTERM), 0);
}

TEST(ZelsimTest, ServesARawImageUnderItsNumberAndLogs)
{
    TTempFolder folder;
    TZELImage image {};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i % 251);
    WriteFileBytes(folder.Path("raw.bin"), std::string(image.begin(), image.end()));
    TRunningSim sim(ZELSIM_PATH, {"--image", folder.Path("raw.bin"), "--number", "4660", "--no-pace", "--log"});
    TComPort port;
    port.SetDevicePath(sim.ReadLine());
    TZELLink link(port);
    ASSERT_EQ(link.OpenLink(), ZELResult::Ok);
    TZELImage read {};
    EXPECT_EQ(link.ReadImage(4661, read), ZELResult::Refused);
    ASSERT_EQ(link.ReadImage(4660, read), ZELResult::Ok);
    link.CloseLink();
    EXPECT_EQ(ImageProgramNumber(read), 4660);
    EXPECT_TRUE(std::equal(read.begin(), read.begin() + 6790, image.begin()));
    EXPECT_EQ(sim.ReadLine(), "ENQ read 4661: NAK");
    EXPECT_EQ(sim.ReadLine(), "ENQ read 4660: STX, ACK received, 8192 bytes");
    EXPECT_EQ(sim.Stop(SIGINT), 0);
}

// zelsim copied into a folder of its own, so that its ports/ folder is there.
class ZelsimPortTest : public ::testing::Test {
protected:
    ZelsimPortTest()
    {
        std::filesystem::copy_file(ZELSIM_PATH, Program);
        SetInstallationFolder(Folder.Path());
    }
    ~ZelsimPortTest() override { SetInstallationFolder(""); }

    TTempFolder Folder;
    const std::string Program = Folder.Path("zelsim");
    const std::string Entry = Folder.Path("ports/COM4");
};

TEST_F(ZelsimPortTest, LinksItselfAsThePortAndRemovesTheLinkOnExit)
{
    TRunningSim sim(Program, {"--port", "4"});
    const std::string device = sim.ReadLine();
    ASSERT_TRUE(std::filesystem::is_symlink(Entry));
    EXPECT_EQ(std::filesystem::read_symlink(Entry), device);
    TComPort port;
    port.SetPortNumber(4);
    TResultCode result = 0;
    ReadIdentity(port, result);
    EXPECT_EQ(result, ZELResult::Ok);
    EXPECT_EQ(sim.Stop(SIGTERM), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Entry)));
}

TEST_F(ZelsimPortTest, StartsAgainOnAFreshDeviceAfterAHangUp)
{
    TRunningSim sim(Program, {"--port", "4", "--fault", "hangup", "--no-pace"});
    const std::string first = sim.ReadLine();
    TComPort port;
    port.SetPortNumber(4);
    // The hang-up follows the request at once: the write may see it while it
    // waits for the output to drain, or the read sees it.
    const auto hungUp = [](TResultCode result) {
        return result == ZELResult::ReadFailed || result == ZELResult::WriteFailed;
    };
    TResultCode result = 0;
    ReadIdentity(port, result);
    EXPECT_PRED1(hungUp, result);
    const std::string second = sim.ReadLine();
    ASSERT_EQ(second.rfind("/dev/pts/", 0), 0u) << second;
    EXPECT_EQ(std::filesystem::read_symlink(Entry), second);
    ReadIdentity(port, result);
    EXPECT_PRED1(hungUp, result);
    EXPECT_EQ(sim.Stop(SIGTERM), 0);
}

TEST(ZelsimTest, RefusesUnknownOptions)
{
    TRunningSim sim(ZELSIM_PATH, {"--fault", "fire"});
    EXPECT_EQ(sim.ReadLine(), "");
    EXPECT_EQ(sim.Stop(0), 2);
}

} // namespace
