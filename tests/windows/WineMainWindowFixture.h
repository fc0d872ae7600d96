#pragma once

#include "document/DefaultProgram.h"
#include "document/Settings.h"
#include "screen/MainScreen.h"
#include "support/Cp437.h"
#include "tests/common/DocumentFields.h"
#include "tests/common/TestFiles.h"
#include "tests/common/WaitUntil.h"
#include "tests/common/XSession.h"
#include "tests/tools/RunProgram.h"
#include "tests/windows/WineEnvironment.h"
#include "tests/windows/WineSerialLine.h"
#include "tools/zelsim/ZELSimulator.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// zel10prog.exe under wine on a virtual X server with openbox, portable in a
// temporary folder of its own, with COM1 leading to a simulated controller.
// It is driven as a user would (keys through the X server) and read from
// outside: its windows' texts by zelwintexts.exe, what reached the
// controller from the simulator. Screenshots go to ZEL_SCREENSHOT_DIR.
class WineMainWindow : public testing::Test {
protected:
    static void SetUpTestSuite() { UseTestWine(); }

    WineMainWindow() : WineMainWindow("1280x1024") {}
    // On a virtual screen of this size ("WIDTHxHEIGHT").
    explicit WineMainWindow(const std::string& screen) : Session{screen, true}
    {
        std::filesystem::copy_file(ZEL10PROG_EXE, Folder.Path("zel10prog.exe"));
        Sim.SetPacing(false);
    }
    ~WineMainWindow() override
    {
        if (FProgram > 0) {
            kill(FProgram, SIGKILL);
            waitpid(FProgram, nullptr, 0);
        }
        if (FDesktopMoved)
            RunToEnd({"/usr/bin/env", "-u", "DISPLAY", "/bin/sh", WINE_PREFIX_SCRIPT, WINE_PREFIX, WINE_PORTS});
    }

    void SetUp() override
    {
        if (!Session.Usable())
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        ASSERT_TRUE(Session.Started()) << Session.Failure();
        // Wine's desktop lives on the display that its first window program
        // had: it is started anew on this test's display, and afterwards
        // without one again, as the other wine tests expect it.
        FDesktopMoved = true;
        ASSERT_EQ(RunToEnd({"/bin/sh", WINE_PREFIX_SCRIPT, WINE_PREFIX, WINE_PORTS}), 0)
            << ReadFileBytes(Folder.Path("wine.log"));
        FStartDay = ReadPcClock();
        Start();
        // Wine's first window on a new display starts its desktop and
        // services anew: on a loaded machine that took beyond WaitLimit.
        constexpr std::chrono::milliseconds WineStartLimit {60000};
        ASSERT_TRUE(WaitUntil([this] { return Contains(Texts(), "FILENAME.ZEL"); }, {}, WineStartLimit))
            << Texts() << "\nwine: " << ReadFileBytes(Folder.Path("wine.log"));
        FMainWindow = WindowId("ZEL10PROG");
        ASSERT_FALSE(FMainWindow.empty());
    }

    static bool Contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    // What zelwintexts.exe prints of the desktop's windows, without CR.
    std::string Texts() const
    {
        std::string out = RunProgram(WINE_PROGRAM, {ZELWINTEXTS_EXE}, Folder.Path()).Out;
        out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
        return out;
    }

    // The X window of the top-level window with exactly this title, or "".
    std::string WindowId(const std::string& title) const
    {
        const std::string found = Session.Output({"xdotool", "search", "--name", "^" + title + "$"});
        return found.substr(0, found.find('\n'));
    }

    // Types key into the window once the window manager has made it active.
    void PressKey(const std::string& window, const std::string& key) const
    {
        ASSERT_TRUE(WaitUntil([&] {
            Session.Run({"xdotool", "windowactivate", window});
            return Session.Output({"xdotool", "getactivewindow"}) == window + "\n";
        })) << "window " << window << " did not become active";
        ASSERT_EQ(Session.Run({"xdotool", "key", key}), 0);
    }

    // Replaces what a file dialog's name field holds by name and accepts it.
    void TypeFileName(const std::string& dialog, const std::string& name) const
    {
        PressKey(dialog, "End");
        ASSERT_EQ(Session.Run({"xdotool", "key", "shift+Home"}), 0);
        ASSERT_EQ(Session.Run({"xdotool", "type", name}), 0);
        ASSERT_EQ(Session.Run({"xdotool", "key", "Return"}), 0);
    }

    // Waits for a top-level window titled title whose texts hold part; its id.
    std::string AwaitWindow(const std::string& title, const std::string& part) const
    {
        std::string texts;
        std::string id;
        const bool shown = WaitUntil([&] {
            texts = Texts();
            id = WindowId(title);
            return !id.empty() && Contains(texts, "window: " + title + "\n") && Contains(texts, part);
        });
        EXPECT_TRUE(shown) << "no window " << title << " with \"" << part << "\":\n" << texts;
        return shown ? id : std::string();
    }

    // True once zel10prog.exe has ended (then ExitStatus tells how).
    bool ProgramEnded()
    {
        int status = 0;
        if (FProgram <= 0 || waitpid(FProgram, &status, WNOHANG) != FProgram)
            return false;
        FExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        FProgram = -1;
        return true;
    }
    int ExitStatus() const { return FExitStatus; }

    void Screenshot(const std::string& name) const
    {
        std::filesystem::create_directories(ZEL_SCREENSHOT_DIR);
        EXPECT_EQ(Session.Run({"import", "-window", "root", std::string(ZEL_SCREENSHOT_DIR) + "/" + name}), 0);
    }

    // The default program as the window builds it at start, dated on the
    // day the test began or (past midnight) on the day it is now.
    std::vector<TZELFile> StartPrograms() const
    {
        std::vector<TZELFile> programs(2);
        TSettingsList settings;
        ApplyDefaultSettings(settings);
        BuildDefaultProgram(programs[0], settings, 1, FStartDay);
        BuildDefaultProgram(programs[1], settings, 1, ReadPcClock());
        return programs;
    }

    TTempFolder Folder;
    TZELSimulator Sim;
    TWineSerialLine Serial {Sim, Folder.Path("missing-device")};
    TXSession Session;
    std::string FMainWindow;

private:
    void Start()
    {
        FProgram = Spawn({WINE_PROGRAM, Folder.Path("zel10prog.exe")});
        ASSERT_GT(FProgram, 0);
    }

    // Runs a program to its end as Spawn starts it; its exit status, or -1.
    int RunToEnd(std::vector<std::string> words) const
    {
        const pid_t pid = Spawn(std::move(words));
        int status = 0;
        if (pid <= 0 || waitpid(pid, &status, 0) != pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Starts a program in the folder with its output in wine.log and no other
    // file of the test's open: wine's servers, which outlive it, hold on to
    // whatever they inherit.
    pid_t Spawn(std::vector<std::string> words) const
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = Folder.Path("wine.log");
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        posix_spawn_file_actions_addchdir_np(&actions, Folder.Path().c_str());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    pid_t FProgram = -1;
    int FExitStatus = -1;
    bool FDesktopMoved = false;
    TClockReading FStartDay {};
};
