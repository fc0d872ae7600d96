#include "tools/zelctl/Console.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The modes TConsoleKeys found, for the handler of the signals that end the
// program without unwinding.
termios SavedModes {};
volatile std::sig_atomic_t ModesSaved = 0;

constexpr int FatalSignals[] = {SIGQUIT, SIGABRT};
struct sigaction FormerActions[std::size(FatalSignals)] {};

// Runs once (SA_RESETHAND): the signal, raised again, then takes its default
// course when the handler returns.
void RestoreModesAndDie(int signal)
{
    if (ModesSaved != 0)
        tcsetattr(STDIN_FILENO, TCSANOW, &SavedModes);
    raise(signal);
}

// Echo, line editing and the terminal's own extensions (Ctrl+V, Ctrl+O) off;
// a read returns what has come.
constexpr tcflag_t LineModes = ECHO | ICANON | IEXTEN;

bool SetKeyModes()
{
    termios keys = SavedModes;
    keys.c_lflag &= ~LineModes;
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    return tcsetattr(STDIN_FILENO, TCSANOW, &keys) == 0;
}

} // namespace

void PrepareConsole() {}

std::vector<std::string> CommandLineWords(int argc, char* argv[])
{
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

bool StdoutIsTerminal()
{
    return isatty(STDOUT_FILENO) == 1;
}

bool StderrIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

TTerminalSize StdoutTerminalSize()
{
    winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        return {};
    return {size.ws_col, size.ws_row};
}

TConsoleKeys::TConsoleKeys()
{
    if (isatty(STDIN_FILENO) != 1 || tcgetattr(STDIN_FILENO, &SavedModes) != 0)
        return;
    ModesSaved = 1;
    struct sigaction restore {};
    restore.sa_handler = RestoreModesAndDie;
    restore.sa_flags = SA_RESETHAND;
    sigemptyset(&restore.sa_mask);
    for (std::size_t i = 0; i < std::size(FatalSignals); ++i)
        sigaction(FatalSignals[i], &restore, &FormerActions[i]);
    FActive = SetKeyModes();
}

TConsoleKeys::~TConsoleKeys()
{
    if (ModesSaved == 0)
        return;
    tcsetattr(STDIN_FILENO, TCSANOW, &SavedModes);
    ModesSaved = 0;
    for (std::size_t i = 0; i < std::size(FatalSignals); ++i)
        sigaction(FatalSignals[i], &FormerActions[i], nullptr);
}

std::string TConsoleKeys::Typed()
{
    std::string typed;
    pollfd ready {STDIN_FILENO, POLLIN, 0};
    while (FActive && poll(&ready, 1, 0) > 0) {
        char chunk[64];
        const ssize_t got = (ready.revents & POLLIN) ? read(STDIN_FILENO, chunk, sizeof chunk) : 0;
        if (got < 0 && errno == EINTR)
            break;
        // A terminal that has gone gives nothing more.
        FActive = got > 0;
        if (got > 0)
            typed.append(chunk, static_cast<std::size_t>(got));
    }
    return typed;
}

bool TConsoleKeys::TakeBack()
{
    termios now {};
    if (!FActive || tcgetattr(STDIN_FILENO, &now) != 0 || (now.c_lflag & LineModes) == 0)
        return false;
    return SetKeyModes();
}
