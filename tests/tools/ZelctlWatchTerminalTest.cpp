#include "tests/common/RowName.h"
#include "tests/common/WaitUntil.h"
#include "tests/tools/TerminalProgram.h"
#include "tests/tools/ZelctlLinkFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <regex>

namespace fs = std::filesystem;

namespace {

constexpr const char* ClearScreen = "\x1b[H\x1b[2J";
constexpr const char* LeaveScreen = "\x1b[?1049l";

// zelctl on a terminal of 80 x 24 against a simulated controller.
class ZelctlOnTerminal : public ZelctlLink {
protected:
    void Start(std::vector<std::string> args)
    {
        args.insert(args.end(), {"--device", Sim.SlavePath(), "--timeout", "1000"});
        Zelctl.emplace(Folder.Path("zelctl"), args, Folder.Path());
    }
    // Watching, polling once a minute: whatever happens on the screen after
    // the first poll is the doing of the keys or of the terminal. True once
    // the first poll is shown.
    bool StartWatching()
    {
        Start({"status", "--watch", "--interval", "60000"});
        return Zelctl->WaitForOutput("Zustand 0x00");
    }
    // Types q and expects the watch to end with success.
    void Quit()
    {
        Zelctl->Terminal.Type("q");
        const int status = Zelctl->Finish();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    std::optional<TTerminalProgram> Zelctl;
};

struct TEndRow {
    const char* Name;
    std::string Keys;
    int ExitStatus; // -1: ended by Signal
    int Signal;
};

class ZelctlWatchEnds : public ZelctlOnTerminal, public testing::WithParamInterface<TEndRow> {};

// Typed letters are not echoed onto the screen (the redraw of Ctrl+L after
// them shows that zelctl has read them); the keys that end the watch end it
// at once, though the next poll is a minute away; the terminal has its
// modes back, also after a SIGQUIT, which ends zelctl unwinding nothing.
TEST_P(ZelctlWatchEnds, WithoutEchoAndGiveTheTerminalBack)
{
    ASSERT_TRUE(StartWatching()) << Zelctl->Output();
    const std::size_t typedAt = Zelctl->Output().size();

    Zelctl->Terminal.Type("xyzzy\x0c");
    ASSERT_TRUE(Zelctl->WaitForOutput(ClearScreen, typedAt));
    Zelctl->Terminal.Type(GetParam().Keys);
    const int status = Zelctl->Finish();

    ASSERT_NE(status, -1) << "still watching";
    if (GetParam().ExitStatus >= 0) {
        EXPECT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), GetParam().ExitStatus);
        EXPECT_NE(Zelctl->Output().find(LeaveScreen, typedAt), std::string::npos) << "the screen is left";
    } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam().Signal) << status;
    }
    EXPECT_EQ(Zelctl->Output().find("xyzzy", typedAt), std::string::npos) << "echoed";
    EXPECT_TRUE(SameModes(Zelctl->Modes(), Zelctl->ModesBefore));
}

INSTANTIATE_TEST_SUITE_P(Keys, ZelctlWatchEnds,
                         testing::Values(TEndRow {"SmallQ", "q", 0, 0}, TEndRow {"CapitalQ", "Q", 0, 0},
                                         TEndRow {"Escape", "\x1b", 0, 0}, TEndRow {"CtrlC", "\x03", 0, 0},
                                         TEndRow {"CtrlBackslash", "\x1c", -1, SIGQUIT}),
                         RowName());

// After --max-failures the link's message stands on the normal screen, below
// where the watch was started, and the terminal has its modes back.
TEST_F(ZelctlOnTerminal, AWatchEndedByFailuresLeavesItsMessageInView)
{
    Start({"status", "--watch", "--max-failures", "1"});
    ASSERT_TRUE(Zelctl->WaitForOutput("Zustand 0x00"));

    Sim.SetFault(TSimFault::Silence);
    const int status = Zelctl->Finish();

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << status;
    const std::string& output = Zelctl->Output();
    const std::size_t left = output.rfind(LeaveScreen);
    ASSERT_NE(left, std::string::npos);
    EXPECT_NE(output.find("zelctl: " + LinkResultText(ZELResult::NotReady), left), std::string::npos) << output;
    EXPECT_TRUE(SameModes(Zelctl->Modes(), Zelctl->ModesBefore));
}

TEST_F(ZelctlOnTerminal, CtrlLRedrawsTheWholeScreen)
{
    ASSERT_TRUE(StartWatching()) << Zelctl->Output();
    const std::size_t typedAt = Zelctl->Output().size();

    Zelctl->Terminal.Type("\x0c");

    ASSERT_TRUE(Zelctl->WaitForOutput(ClearScreen, typedAt));
    EXPECT_TRUE(Zelctl->WaitForOutput("Zustand 0x00", Zelctl->Output().find(ClearScreen, typedAt)));
    Quit();
}

// The kinds that did not fit 80 columns (the constants) are shown in 100, and
// the screen has 30 rows.
TEST_F(ZelctlOnTerminal, ANewSizeRedrawsAtThatSize)
{
    ASSERT_TRUE(StartWatching()) << Zelctl->Output();
    const std::size_t resizedAt = Zelctl->Output().size();
    EXPECT_EQ(Zelctl->Output().find("K01 00000"), std::string::npos);

    Zelctl->Terminal.Resize(100, 30);

    ASSERT_TRUE(Zelctl->WaitForOutput(ClearScreen, resizedAt));
    const std::size_t cleared = Zelctl->Output().find(ClearScreen, resizedAt);
    EXPECT_TRUE(Zelctl->WaitForOutput("K01 00000", cleared));
    EXPECT_TRUE(Zelctl->WaitForOutput("\x1b[30;1H", cleared));
    Quit();
}

// Stopped (Ctrl+Z), a shell sets its own modes, and gives the terminal back
// so on fg: zelctl takes its modes again and redraws the screen.
TEST_F(ZelctlOnTerminal, BackInTheForegroundItTakesTheKeysAgain)
{
    ASSERT_TRUE(StartWatching()) << Zelctl->Output();
    kill(Zelctl->Pid(), SIGSTOP);
    Zelctl->SetModes(Zelctl->ModesBefore);
    const std::size_t continuedAt = Zelctl->Output().size();
    kill(Zelctl->Pid(), SIGCONT);

    ASSERT_TRUE(Zelctl->WaitForOutput(ClearScreen, continuedAt));
    const std::size_t typedAt = Zelctl->Output().size();
    Zelctl->Terminal.Type("xyzzy\x0c");
    ASSERT_TRUE(Zelctl->WaitForOutput(ClearScreen, typedAt));
    EXPECT_EQ(Zelctl->Output().find("xyzzy", typedAt), std::string::npos) << "echoed";
    Quit();
}

// The sizes "Aufzeichnung: 1,2 KB" shows in output, in bytes.
std::vector<double> ShownSizes(const std::string& output)
{
    static const std::regex size("Aufzeichnung: ([0-9]+)(?:,([0-9]))? (Byte|KB|MB)");
    std::vector<double> sizes;
    for (auto match = std::sregex_iterator(output.begin(), output.end(), size); match != std::sregex_iterator();
         ++match) {
        const double unit = (*match)[3] == "Byte" ? 1 : (*match)[3] == "KB" ? 1024 : 1024 * 1024;
        const double tenths = (*match)[2].matched ? std::stod((*match)[2]) / 10 : 0;
        sizes.push_back((std::stod((*match)[1]) + tenths) * unit);
    }
    return sizes;
}

bool Grows(const std::vector<double>& sizes)
{
    return sizes.size() >= 2 && sizes.back() > sizes.front();
}

// Not watching, on a terminal: the recording names its file (the folder
// resolved) and redraws a line with its size as it grows; a gap's line goes
// above it.
TEST_F(ZelctlOnTerminal, ARecordingNamesItsFileAndShowsItsSizeGrowing)
{
    Start({"status", "--record", "rec.csv", "--kinds", "C"});

    const std::string written = fs::weakly_canonical(Folder.Path("rec.csv")).string();
    EXPECT_TRUE(Zelctl->WaitForOutput("zelctl: Aufzeichnung in " + written + "\r\n")) << Zelctl->Output();
    EXPECT_TRUE(WaitUntil([&] { return Grows(ShownSizes(Zelctl->Output())); })) << Zelctl->Output();
    EXPECT_TRUE(Zelctl->WaitForOutput("\rAufzeichnung: "));
    Sim.SetFault(TSimFault::Silence);
    EXPECT_TRUE(WaitUntil([&] {
        const std::string& output = Zelctl->Output();
        const std::size_t gap = output.rfind("zelctl: Verbindung gestört um ");
        return gap != std::string::npos && output.find("\rAufzeichnung: ", gap) != std::string::npos;
    })) << "the size below the last gap's line";
    Zelctl->Terminal.Type("\x03");
    const int status = Zelctl->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Watching, the size stands at the right of the first row, beside the
// identity; a redraw shows it grown.
TEST_F(ZelctlOnTerminal, AWatchShowsTheRecordingsSizeInTheFirstRow)
{
    Start({"status", "--watch", "--record", "rec.csv", "--kinds", "C"});
    ASSERT_TRUE(WaitUntil([&] { return !ShownSizes(Zelctl->Output()).empty(); }));
    const std::string& output = Zelctl->Output();
    const std::size_t firstRow = output.find("\x1b[1;1H");
    ASSERT_NE(firstRow, std::string::npos);
    const std::string row = output.substr(firstRow + 6, output.find('\x1b', firstRow + 1) - firstRow - 6);
    EXPECT_EQ(row.size(), 80u) << row;
    EXPECT_TRUE(std::regex_match(row, std::regex("[0-9:.]{12}  .* Aufzeichnung: [0-9]+(,[0-9])? (Byte|KB)"))) << row;

    const double first = ShownSizes(output).front();
    ASSERT_TRUE(WaitUntil([&] { return fs::file_size(Folder.Path("rec.csv")) > first + 2048; }));
    const std::size_t typedAt = Zelctl->Output().size();
    Zelctl->Terminal.Type("\x0c");
    ASSERT_TRUE(Zelctl->WaitForOutput(ClearScreen, typedAt));
    const std::size_t cleared = Zelctl->Output().find(ClearScreen, typedAt);
    ASSERT_TRUE(WaitUntil([&] { return !ShownSizes(Zelctl->Output().substr(cleared)).empty(); }));
    EXPECT_GT(ShownSizes(Zelctl->Output().substr(cleared)).front(), first + 2048);
    Quit();
}

} // namespace
