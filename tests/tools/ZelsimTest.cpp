/*
 * Tests the zelsim program and the in-process TZELSimulator. Most tests start zelsim as a
 * background process, read the device path it prints as its first line, reach it through TComPort
 * and TZELLink, and check the answers, the exit status and the error text. The port tests copy the
 * program into a temporary folder, so that the ports/COMn links it makes land there, and check
 * when a link found there is taken over, put back or refused. The remaining tests check that bad
 * --image entries and unknown options are refused, and check the version line and the width of the
 * help.
 */
#include "link/ComPort.h"
#include "link/ZELLink.h"
#include "support/Paths.h"
#include "tests/common/LinkTimeouts.h"
#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"
#include "tests/tools/BackgroundProgram.h"
#include "tools/zelsim/ZELSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>

#include <sys/stat.h>

namespace {

// Opens the link and reads the identity block, closing the link afterwards. result ends as the
// open's code when opening fails, or else as the read's code. The returned block stays zeroed when
// nothing was read.
TIdentityBlock ReadIdentity(TComPort& port, TResultCode& result)
{
    TZELLink link(port);
    link.SetTimeouts(GenerousTimeouts());
    TIdentityBlock identity {};
    result = link.OpenLink();
    // Reading only after a successful open keeps the open's failure code in result instead of
    // overwriting it.
    if (result == ZELResult::Ok)
        result = link.ReadIdentityBlock(identity);
    link.CloseLink();
    return identity;
}

TEST(ZelsimTest, PrintsTheDeviceFirstAndServesItUntilTerminated)
{
    TBackgroundProgram sim(ZELSIM_PATH, {"--state", "0x20", "--type", "ZEL-16/N", "--second", "NR 42"});
    const std::string device = sim.ReadLine();
    // rfind with position 0 is a prefix test: the first printed line must be a pseudo-terminal
    // under /dev/pts/.
    ASSERT_EQ(device.rfind("/dev/pts/", 0), 0u) << device;
    TComPort port;
    port.SetDevicePath(device);
    TResultCode result = ZELResult::Ok;
    const TIdentityBlock identity = ReadIdentity(port, result);
    ASSERT_EQ(result, ZELResult::Ok);
    EXPECT_EQ(identity[0], 0x20);
    // The type text comes back padded with spaces to 16 characters: "ZEL-16/N" is 8 characters
    // plus 8 spaces. Likewise "NR 42" is 5 characters plus 11 spaces.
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
    link.SetTimeouts(GenerousTimeouts());
    ASSERT_EQ(link.OpenLink(), ZELResult::Ok);
    TZELImage read {};
    // The wrong number is asked for first, because the --log lines read further down come in the
    // order of the requests: the NAK line comes first, then the STX line.
    EXPECT_EQ(link.ReadImage(4661, read), ZELResult::Refused);
    ASSERT_EQ(link.ReadImage(4660, read), ZELResult::Ok);
    link.CloseLink();
    EXPECT_EQ(ImageProgramNumber(read), 4660);
    EXPECT_TRUE(std::equal(read.begin(), read.begin() + 6790, image.begin()));
    // With --log, each transaction becomes one line on standard output, after the device line.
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
    link.SetTimeouts(GenerousTimeouts());
    ASSERT_EQ(link.OpenLink(), ZELResult::Ok);
    // The loop reads the identity total - 1 times, and the status read adds one more, so exactly
    // total transactions reach the simulator. That is 10 more than the log keeps.
    const std::size_t total = TZELSimulator::LogWindow + 10;
    TIdentityBlock identity {};
    for (std::size_t n = 1; n < total; ++n)
        ASSERT_EQ(link.ReadIdentityBlock(identity), ZELResult::Ok);
    TStatusBlock status {};
    ASSERT_EQ(link.ReadStatusBlock(status), ZELResult::Ok);
    link.CloseLink();

    // The client may finish before the simulator has recorded its last transaction, so the test
    // waits for the count before it looks at the log.
    ASSERT_TRUE(sim.WaitForTransactions(total, 10000));
    const auto log = sim.Transactions();
    // The 10 oldest entries have been dropped. The window holds only the newest transactions, so
    // the status read is last and an identity read is still first.
    EXPECT_EQ(log.size(), TZELSimulator::LogWindow);
    EXPECT_EQ(log.back().Request, ZELByte::StatusRequest);
    EXPECT_EQ(log.front().Request, ZELByte::IdentityRequest);
}

// zelsim copied into a folder of its own, so that its ports/ folder is there.
class ZelsimPortTest : public ::testing::Test {
protected:
    // SetInstallationFolder points this process at the same folder, so that
    // TComPort::SetPortNumber(4) in the tests finds Folder/ports/COM4.
    ZelsimPortTest()
    {
        std::filesystem::copy_file(ZELSIM_PATH, Program);
        SetInstallationFolder(Folder.Path());
    }
    // Resetting the installation folder keeps later tests from looking up ports in a folder that
    // is removed with Folder.
    ~ZelsimPortTest() override { SetInstallationFolder(""); }

    TTempFolder Folder;
    // These members are initialised after Folder because they are declared after it. Their paths
    // depend on Folder already existing.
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
    // --port 4 makes ports/COM4 a symbolic link to the pseudo-terminal that zelsim prints.
    TBackgroundProgram sim(Program, {"--port", "4"});
    const std::string device = sim.ReadLine();
    ASSERT_TRUE(std::filesystem::is_symlink(Entry));
    EXPECT_EQ(std::filesystem::read_symlink(Entry), device);
    TComPort port;
    port.SetPortNumber(4);
    TResultCode result = ZELResult::Ok;
    ReadIdentity(port, result);
    EXPECT_EQ(result, ZELResult::Ok);
    EXPECT_EQ(sim.Stop(GetParam().Signal).ExitStatus, 0);
    // The ports folder itself stays, but after each stop signal it must hold no link and no
    // record.
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Path("ports")));
}

INSTANTIATE_TEST_SUITE_P(Signals, ZelsimStopTest,
                         ::testing::Values(TStopSignalRow {"Term", SIGTERM}, TStopSignalRow {"HangUp", SIGHUP},
                                           TStopSignalRow {"Interrupt", SIGINT}),
                         RowName());

// Also with --force: a running simulator's port is never taken.
TEST_F(ZelsimPortTest, ASecondSimulatorOnTheSamePortRefusesAndLeavesTheFirstLinked)
{
    TBackgroundProgram first(Program, {"--port", "4"});
    const std::string device = first.ReadLine();
    // --no-pace stands for an ordinary second start, and --force for an attempt to take the port
    // anyway. Both must end with exit status 1 and leave the first simulator's link alone.
    for (const char* force : {"--no-pace", "--force"}) {
        // second is built inside the loop, so each refused process is finished and destroyed
        // before the next one starts.
        TBackgroundProgram second(Program, {"--port", "4", force});

        const TProgramEnd refused = second.Finish(10000);

        EXPECT_EQ(refused.ExitStatus, 1) << force;
        EXPECT_NE(refused.Err.find("COM4 wird schon von einem anderen zelsim"), std::string::npos) << refused.Err;
        EXPECT_EQ(std::filesystem::read_symlink(Entry), device);
    }
    EXPECT_EQ(first.Stop(SIGTERM).ExitStatus, 0);
}

struct TFoundLinkRow {
    std::string Name;
    // The target of the link found at ports/COM4, made in folder when it has
    // to exist; livePty is another program's pseudo-terminal.
    std::function<std::string(const TTempFolder& folder, const std::string& livePty)> Target;
    bool TakenOver;
};

class ZelsimFoundLinkTest : public ZelsimPortTest, public ::testing::WithParamInterface<TFoundLinkRow> {
protected:
    // Makes the target chosen by the row, then the ports folder, then the COM4 link to that
    // target. It returns the target so that the error text and the restored link can be compared
    // with it.
    std::string LinkFound()
    {
        const std::string target = GetParam().Target(Folder, Other.SlavePath());
        std::filesystem::create_directory(Folder.Path("ports"));
        std::filesystem::create_symlink(target, Entry);
        return target;
    }
    // A simulator running in this process. Its slave path is a live pseudo-terminal that belongs
    // to another program.
    TZELSimulator Other;
};

// A link that leads elsewhere than to a simulator of ours stays as it is,
// named with its target in the message; one into /dev/pts/ that leads
// nowhere is a former simulator's and is taken over, and removed at the end.
TEST_P(ZelsimFoundLinkTest, IsTakenOverOnlyWhenItIsASimulatorsOfOurs)
{
    const std::string target = LinkFound();
    TBackgroundProgram sim(Program, {"--port", "4"});
    if (GetParam().TakenOver) {
        const std::string device = sim.ReadLine();
        EXPECT_EQ(std::filesystem::read_symlink(Entry), device);
        EXPECT_EQ(sim.Stop(SIGTERM).ExitStatus, 0);
        // symlink_status is used because exists on the plain path would follow the link. A
        // dangling link would then count as gone.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Entry)));
        return;
    }
    const TProgramEnd refused = sim.Finish(10000);
    EXPECT_EQ(refused.ExitStatus, 1);
    EXPECT_EQ(refused.Err, "zelsim: COM4: " + Entry + " führt zu " + target +
                               ", nicht zu einem zelsim; mit --force übernimmt zelsim den Link und stellt ihn am "
                               "Ende wieder her.\n");
    EXPECT_EQ(std::filesystem::read_symlink(Entry), target);
    // A refusal writes no .zelsim record beside the link.
    EXPECT_FALSE(std::filesystem::exists(Entry + ".zelsim"));
}

// With --force any link is taken over, and put back when the simulator ends.
TEST_P(ZelsimFoundLinkTest, IsTakenOverWithForceAndPutBackAtTheEnd)
{
    const std::string target = LinkFound();
    TBackgroundProgram sim(Program, {"--port", "4", "--force"});
    const std::string device = sim.ReadLine();
    EXPECT_EQ(std::filesystem::read_symlink(Entry), device);
    EXPECT_EQ(sim.Stop(SIGTERM).ExitStatus, 0);
    // Only the link into a gone pseudo-terminal is removed at the end. Every other original link
    // is put back as it was.
    if (GetParam().TakenOver)
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Entry)));
    else
        EXPECT_EQ(std::filesystem::read_symlink(Entry), target);
}

// Of these rows, only GonePseudoTerminal is taken over without --force. Its target lies under
// /dev/pts/ but does not exist. A live pty, a socket address, a missing file and an existing file
// are each refused.
INSTANTIATE_TEST_SUITE_P(
    Links, ZelsimFoundLinkTest,
    ::testing::Values(
        TFoundLinkRow {"Adapter",
                       [](const TTempFolder& f, const std::string&) {
                           WriteFileBytes(f.Path("ttyUSB0"), "");
                           return f.Path("ttyUSB0");
                       },
                       false},
        TFoundLinkRow {"UnpluggedAdapter", [](const TTempFolder& f, const std::string&) { return f.Path("ttyUSB1"); },
                       false},
        TFoundLinkRow {"NetworkPort",
                       [](const TTempFolder&, const std::string&) { return std::string("socket://127.0.0.1:4001"); },
                       false},
        TFoundLinkRow {"PseudoTerminalInUse", [](const TTempFolder&, const std::string& pty) { return pty; }, false},
        TFoundLinkRow {"GonePseudoTerminal",
                       [](const TTempFolder&, const std::string&) { return std::string("/dev/pts/987654"); }, true}),
    RowName());

// The record beside the link tells a simulator that took a link over with
// --force and was killed: the next one takes the link over without --force
// and puts the original back at its end.
TEST_F(ZelsimPortTest, AKilledSimulatorsForcedLinkIsPutBackByTheNextOne)
{
    WriteFileBytes(Folder.Path("ttyUSB0"), "");
    std::filesystem::create_directory(Folder.Path("ports"));
    std::filesystem::create_symlink(Folder.Path("ttyUSB0"), Entry);
    // SIGKILL gives zelsim no chance to restore the link it took over. Only the record beside the
    // link tells the next simulator what to put back.
    TBackgroundProgram killed(Program, {"--port", "4", "--force"});
    killed.ReadLine();
    // Stop reports the killing signal in Signal, since the process did not exit on its own.
    EXPECT_EQ(killed.Stop(SIGKILL).Signal, SIGKILL);

    TBackgroundProgram sim(Program, {"--port", "4"});
    const std::string device = sim.ReadLine();
    ASSERT_EQ(device.rfind("/dev/pts/", 0), 0u) << device;
    EXPECT_EQ(std::filesystem::read_symlink(Entry), device);
    EXPECT_EQ(sim.Stop(SIGTERM).ExitStatus, 0);
    // The next simulator ends with the original link to ttyUSB0 restored, even though it was
    // started without --force.
    EXPECT_EQ(std::filesystem::read_symlink(Entry), Folder.Path("ttyUSB0"));
    EXPECT_FALSE(std::filesystem::exists(Entry + ".zelsim"));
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
    // With the hangup fault, zelsim hangs up after a request, then serves again on a new
    // pseudo-terminal, prints that device and relinks COM4.
    TBackgroundProgram sim(Program, {"--port", "4", "--fault", "hangup", "--no-pace"});
    const std::string first = sim.ReadLine();
    TComPort port;
    port.SetPortNumber(4);
    // The hang-up follows the request at once: the write may see it while it
    // waits for the output to drain, or the read sees it.
    const auto hungUp = [](TResultCode result) {
        return result == ZELResult::ReadFailed || result == ZELResult::WriteFailed;
    };
    TResultCode result = ZELResult::Ok;
    ReadIdentity(port, result);
    EXPECT_PRED1(hungUp, result);
    const std::string second = sim.ReadLine();
    ASSERT_EQ(second.rfind("/dev/pts/", 0), 0u) << second;
    EXPECT_EQ(std::filesystem::read_symlink(Entry), second);
    // The same TComPort, opened by port number, now reaches the second device through the relinked
    // COM4, and that device hangs up too.
    ReadIdentity(port, result);
    EXPECT_PRED1(hungUp, result);
    EXPECT_EQ(sim.Stop(SIGTERM).ExitStatus, 0);
}

struct TImageRow {
    std::string Name;
    // Makes the --image entry in folder and returns its path.
    std::function<std::string(const TTempFolder& folder)> Make;
    std::string Reason;
};

class ZelsimImageTest : public ::testing::TestWithParam<TImageRow> {};

// None of these may block, read without end or abort: each ends at once with
// the reason, as a wrong option does.
TEST_P(ZelsimImageTest, RefusesWhatIsNotAProgramOrImageWithTheReason)
{
    TTempFolder folder;
    const std::string path = GetParam().Make(folder);
    TBackgroundProgram sim(ZELSIM_PATH, {"--image", path});

    const TProgramEnd end = sim.Finish(20000);

    // Exit status 2, with nothing on standard output: the same as for an unknown option.
    EXPECT_EQ(end.ExitStatus, 2);
    EXPECT_EQ(end.Out, "") << "no device served";
    EXPECT_EQ(end.Err, "zelsim: --image " + path + ": " + GetParam().Reason +
                           "; erwartet: eine Programm-Datei (*.ZEL) oder ein Abbild von genau 8192 Bytes.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ZelsimImageTest,
    ::testing::Values(
        TImageRow {"DevZero", [](const TTempFolder&) { return std::string("/dev/zero"); },
                   "keine gewöhnliche Datei"},
        TImageRow {"Fifo",
                   [](const TTempFolder& f) {
                       // Opening a FIFO for reading blocks until a writer appears, so zelsim must
                       // reject it without opening it.
                       mkfifo(f.Path("fifo").c_str(), 0600);
                       return f.Path("fifo");
                   },
                   "keine gewöhnliche Datei"},
        TImageRow {"Folder", [](const TTempFolder& f) { return f.Path(); }, "ein Ordner, keine Datei"},
        TImageRow {"Missing", [](const TTempFolder& f) { return f.Path("fehlt.ZEL"); }, std::strerror(ENOENT)},
        TImageRow {"LargerThanAProgramFile",
                   [](const TTempFolder& f) {
                       // One byte over ZELMaxFileSize, so the size check must reject it before the
                       // file is parsed.
                       WriteFileBytes(f.Path("big.ZEL"), std::string(ZELMaxFileSize + 1, 'x'));
                       return f.Path("big.ZEL");
                   },
                   "größer als " + std::to_string(ZELMaxFileSize) + " Bytes"},
        TImageRow {"NeitherProgramNorImage",
                   [](const TTempFolder& f) {
                       // 8191 bytes is one short of an 8192-byte image, and the content is not a
                       // valid program file, so neither reading applies.
                       WriteFileBytes(f.Path("short.ZEL"), std::string(8191, 'x'));
                       return f.Path("short.ZEL");
                   },
                   "keine gültige Programm-Datei"}),
    RowName());

TEST(ZelsimTest, RefusesUnknownOptions)
{
    // An unknown fault name ends zelsim before it serves anything, so the first line read is
    // empty.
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
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). For example, "ü" is C3
    // BC: C3 counts and BC does not, which gives one column.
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
    for (const char* option : {"--port N", "--link PFAD", "--force", "--image DATEI", "--number N", "--state BYTE",
                               "--type TEXT", "--second TEXT", "--no-pace", "--fault ART", "--delay MS", "--log",
                               "--version", "--help"})
        EXPECT_NE(help.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    // Each fault that AllSimFaults returns needs its own help line, so a new fault fails this test
    // until it is explained in the help.
    for (const TSimFault fault : AllSimFaults())
        EXPECT_NE(help.find("\n  " + SimFaultName(fault) + " "), std::string::npos) << SimFaultName(fault);
}

} // namespace
