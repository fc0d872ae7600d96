#include "BackgroundProgram.h"
#include "ComPort.h"
#include "RowName.h"
#include "Paths.h"
#include "TestFiles.h"
#include "ZELLink.h"
#include "ZELSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sstream>

namespace {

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
    TBackgroundProgram sim(ZELSIM_PATH, {"--state", "0x20", "--type", "ZEL-16/N", "--second", "NR 42"});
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
    EXPECT_EQ(sim.Stop(SIGTERM).ExitStatus, 0);
}

TEST(ZelsimTest, ServesARawImageUnderItsNumberAndLogs)
{
    TTempFolder folder;
    TZELImage image {};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i % 251);
    WriteFileBytes(folder.Path("raw.bin"), std::string(image.begin(), image.end()));
    TBackgroundProgram sim(ZELSIM_PATH, {"--image", folder.Path("raw.bin"), "--number", "4660", "--no-pace", "--log"});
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
    EXPECT_EQ(sim.Stop(SIGINT).ExitStatus, 0);
}

// The log keeps a recent window of transactions, however long the simulator
// serves, and still counts every one.
TEST(ZELSimulatorLogTest, KeepsTheLatestTransactionsAndCountsThemAll)
{
    TZELSimulator sim;
    sim.SetPacing(false);
    TComPort port;
    port.SetDevicePath(sim.SlavePath());
    TZELLink link(port);
    ASSERT_EQ(link.OpenLink(), ZELResult::Ok);
    const std::size_t total = TZELSimulator::LogWindow + 10;
    TIdentityBlock identity {};
    for (std::size_t n = 1; n < total; ++n)
        ASSERT_EQ(link.ReadIdentityBlock(identity), ZELResult::Ok);
    TStatusBlock status {};
    ASSERT_EQ(link.ReadStatusBlock(status), ZELResult::Ok);
    link.CloseLink();

    ASSERT_TRUE(sim.WaitForTransactions(total, 10000));
    const auto log = sim.Transactions();
    EXPECT_EQ(log.size(), TZELSimulator::LogWindow);
    EXPECT_EQ(log.back().Request, ZELByte::StatusRequest);
    EXPECT_EQ(log.front().Request, ZELByte::IdentityRequest);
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

struct TStopSignalRow {
    std::string Name;
    int Signal;
};

class ZelsimStopTest : public ZelsimPortTest, public ::testing::WithParamInterface<TStopSignalRow> {};

TEST_P(ZelsimStopTest, LinksItselfAsThePortAndLeavesNothingBehindOnAStopSignal)
{
    TBackgroundProgram sim(Program, {"--port", "4"});
    const std::string device = sim.ReadLine();
    ASSERT_TRUE(std::filesystem::is_symlink(Entry));
    EXPECT_EQ(std::filesystem::read_symlink(Entry), device);
    TComPort port;
    port.SetPortNumber(4);
    TResultCode result = 0;
    ReadIdentity(port, result);
    EXPECT_EQ(result, ZELResult::Ok);
    EXPECT_EQ(sim.Stop(GetParam().Signal).ExitStatus, 0);
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Path("ports")));
}

INSTANTIATE_TEST_SUITE_P(Signals, ZelsimStopTest,
                         ::testing::Values(TStopSignalRow {"Term", SIGTERM}, TStopSignalRow {"HangUp", SIGHUP},
                                           TStopSignalRow {"Interrupt", SIGINT}),
                         RowName());

TEST_F(ZelsimPortTest, ASecondSimulatorOnTheSamePortRefusesAndLeavesTheFirstLinked)
{
    TBackgroundProgram first(Program, {"--port", "4"});
    const std::string device = first.ReadLine();
    TBackgroundProgram second(Program, {"--port", "4"});

    const TProgramEnd refused = second.Finish(10000);

    EXPECT_TRUE(refused.Exited);
    EXPECT_NE(refused.ExitStatus, 0);
    EXPECT_NE(refused.Err.find("COM4 wird schon von einem anderen zelsim"), std::string::npos) << refused.Err;
    EXPECT_EQ(std::filesystem::read_symlink(Entry), device);
    EXPECT_EQ(first.Stop(SIGTERM).ExitStatus, 0);
}

TEST_F(ZelsimPortTest, TakesOverTheLinkOfASimulatorThatWasKilled)
{
    TBackgroundProgram killed(Program, {"--port", "4"});
    killed.ReadLine();
    EXPECT_EQ(killed.Stop(SIGKILL).Signal, SIGKILL);
    ASSERT_TRUE(std::filesystem::is_symlink(Entry)) << "left behind";

    TBackgroundProgram sim(Program, {"--port", "4"});
    const std::string device = sim.ReadLine();
    ASSERT_EQ(device.rfind("/dev/pts/", 0), 0u) << device;
    EXPECT_EQ(std::filesystem::read_symlink(Entry), device);
    EXPECT_EQ(sim.Stop(SIGTERM).ExitStatus, 0);
}

TEST_F(ZelsimPortTest, StartsAgainOnAFreshDeviceAfterAHangUp)
{
    TBackgroundProgram sim(Program, {"--port", "4", "--fault", "hangup", "--no-pace"});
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
    EXPECT_EQ(sim.Stop(SIGTERM).ExitStatus, 0);
}

TEST(ZelsimTest, RefusesUnknownOptions)
{
    TBackgroundProgram sim(ZELSIM_PATH, {"--fault", "fire"});
    EXPECT_EQ(sim.ReadLine(), "");
    EXPECT_EQ(sim.Stop(0).ExitStatus, 2);
}

TEST(ZelsimTest, TellsItsVersion)
{
    TBackgroundProgram sim(ZELSIM_PATH, {"--version"});
    EXPECT_EQ(sim.ReadLine(), std::string("zelsim ") + ZEL_VERSION);
    EXPECT_EQ(sim.Stop(0).ExitStatus, 0);
}

// Code points, not bytes: the help is German UTF-8.
std::size_t Columns(const std::string& line)
{
    return static_cast<std::size_t>(
        std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

TEST(ZelsimTest, HelpExplainsEveryOptionAndFaultWithinEightyColumns)
{
    TBackgroundProgram sim(ZELSIM_PATH, {"--help"});
    const TProgramEnd end = sim.Finish(10000);
    EXPECT_EQ(end.ExitStatus, 0);
    const std::string& help = end.Out;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(Columns(line), 79u) << line;
    EXPECT_EQ(help.rfind("Aufruf: zelsim", 0), 0u) << help;
    for (const char* option : {"--port N", "--link PFAD", "--image DATEI", "--number N", "--state BYTE",
                               "--type TEXT", "--second TEXT", "--no-pace", "--fault ART", "--delay MS", "--log",
                               "--version", "--help"})
        EXPECT_NE(help.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    for (const TSimFault fault : AllSimFaults())
        EXPECT_NE(help.find("\n  " + SimFaultName(fault) + " "), std::string::npos) << SimFaultName(fault);
}

} // namespace
