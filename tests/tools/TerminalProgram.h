#pragma once

#include "tests/common/PseudoTerminal.h"
#include "tests/common/WaitUntil.h"
#include "tests/tools/BackgroundProgram.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

// A program started as from a shell in a terminal of 80 x 24: in a session
// of its own whose controlling terminal is a pseudo-terminal, which is its
// standard input, output and error. The test types on it and reads what
// the program writes, as a terminal would get it. The test keeps the slave
// side open too, so that the terminal's modes can be read at any time.
class TTerminalProgram {
public:
    TTerminalProgram(const std::string& program, std::vector<std::string> args, const std::string& workingFolder)
    {
        Terminal.Resize(80, 24);
        FSlave = open(Terminal.SlavePath().c_str(), O_RDWR | O_NOCTTY);
        if (FSlave < 0 || tcgetattr(FSlave, &ModesBefore) != 0)
            throw std::runtime_error("cannot open the pseudo-terminal");
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Opened after setsid, it becomes the controlling terminal.
        posix_spawn_file_actions_addopen(&actions, 0, Terminal.SlavePath().c_str(), O_RDWR, 0);
        posix_spawn_file_actions_adddup2(&actions, 0, 1);
        posix_spawn_file_actions_adddup2(&actions, 0, 2);
        posix_spawn_file_actions_addclose(&actions, FSlave);
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
        const int spawned = SpawnProgram(FPid, program, std::move(args), actions, &attributes);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (spawned != 0)
            throw std::runtime_error("cannot start " + program);
    }
    TTerminalProgram(const TTerminalProgram&) = delete;
    TTerminalProgram& operator=(const TTerminalProgram&) = delete;
    ~TTerminalProgram()
    {
        if (FPid > 0) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
        close(FSlave);
    }

    // Everything the program has written so far.
    const std::string& Output()
    {
        FOutput += Terminal.Written();
        return FOutput;
    }
    // Waits until part appears in the output from offset from on.
    bool WaitForOutput(const std::string& part, std::size_t from = 0)
    {
        return WaitUntil([&] { return Output().find(part, from) != std::string::npos; });
    }
    termios Modes() const
    {
        termios modes {};
        tcgetattr(FSlave, &modes);
        return modes;
    }
    // As a shell does while the program is stopped.
    void SetModes(const termios& modes) const { tcsetattr(FSlave, TCSANOW, &modes); }
    pid_t Pid() const { return FPid; }

    // Waits for the program's end, reading what it writes; the status as
    // waitpid gives it, or -1 when it did not end in time.
    int Finish()
    {
        int status = -1;
        const bool ended = WaitUntil([&] {
            Output();
            return waitpid(FPid, &status, WNOHANG) == FPid;
        });
        if (!ended)
            return -1;
        FPid = 0;
        Output();
        return status;
    }

    TPseudoTerminal Terminal;
    // The terminal's modes before the program started.
    termios ModesBefore {};

private:
    int FSlave = -1;
    pid_t FPid = 0;
    std::string FOutput;
};

// The modes a program may change and must give back.
inline bool SameModes(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME] && a.c_cc[VQUIT] == b.c_cc[VQUIT];
}
