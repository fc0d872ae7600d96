/*
 * Starts a private X server, and optionally a window manager, for tests that need a real display,
 * and stops both when the session ends. The constructor looks both programs up in PATH and marks
 * the session unusable when one is missing. It then starts the server, exports its display in
 * DISPLAY and waits for the window manager. FFailure holds the reason when a step after the lookup
 * fails. Each child is started through Spawn, so none outlives the test process.
 */
#include "XSession.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Limits each byte read from the display pipe and also the whole window-manager start.
constexpr int WaitMs = 20000;

// The child ends with the test process, also when that is killed.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The parent check after prctl catches a parent that died before the death signal was set. The
    // child then exits with 127 instead of running the program, as it also does when execv fails.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == parent)
        execv(program.c_str(), argv.data());
    _exit(127);
}

void Stop(pid_t pid)
{
    if (pid <= 0)
        return;
    // Waiting reaps the child, so no zombie process remains.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

std::string ReadLine(int fd)
{
    std::string line;
    pollfd waitFor{fd, POLLIN, 0};
    char c = 0;
    // Stops at a newline, at end of file, on a read error or after 20 s without data; the newline
    // is not kept.
    while (poll(&waitFor, 1, WaitMs) > 0 && read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

} // namespace

std::string FindInPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // With PATH "/a:/b" this tries /a/program and then /b/program; the <= test also visits the
    // empty piece after a trailing colon.
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

TXSession::TXSession(const std::string& size, bool withWindowManager)
{
    const std::string xvfb = FindInPath("Xvfb");
    const std::string openbox = withWindowManager ? FindInPath("openbox") : std::string();
    FUsable = !xvfb.empty() && (!withWindowManager || !openbox.empty());
    if (!FUsable)
        return;
    if (!StartServer(xvfb, size)) {
        FFailure = "Xvfb did not tell its display";
        return;
    }
    // Set before the window manager starts, so openbox and the xprop checks run through Run
    // connect to this server.
    setenv("DISPLAY", FDisplay.c_str(), 1);
    FStarted = !withWindowManager || StartWindowManager(openbox);
    if (!FStarted)
        FFailure = "openbox did not announce itself on " + FDisplay;
}

TXSession::~TXSession()
{
    Stop(FWindowManager);
    Stop(FServer);
}

// Xvfb picks a free display itself and writes its number into a pipe. It
// must not reset when its last client leaves: the checks below come and go
// before the window manager connects.
bool TXSession::StartServer(const std::string& xvfb, const std::string& size)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    FServer = Spawn(xvfb, {"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", size + "x24",
                           "-nolisten", "tcp", "-noreset"});
    // Closing the write end here lets ReadLine see end of file if Xvfb exits without writing a
    // number.
    close(pipeFds[1]);
    const std::string number = ReadLine(pipeFds[0]);
    close(pipeFds[0]);
    if (number.empty())
        return false;
    FDisplay = ":" + number;
    return true;
}

// Started once the server takes connections, and ready once it has announced
// itself on the root window.
bool TXSession::StartWindowManager(const std::string& openbox)
{
    // One deadline covers both waits, so the whole start takes at most WaitMs plus one final
    // check.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMs);
    auto waitFor = [&deadline](const std::function<bool()>& condition) {
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    };
    // xprop succeeds as soon as the server accepts connections, even when the property does not
    // exist yet.
    if (!waitFor([this] { return Run({"xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"}) == 0; }))
        return false;
    FWindowManager = Spawn(openbox, {"openbox", "--sm-disable"});
    return FWindowManager > 0 && waitFor([this] {
        return Run({"sh", "-c", "xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"}) == 0;
    });
}

int TXSession::Run(const std::vector<std::string>& arguments) const
{
    const std::string program = FindInPath(arguments.at(0));
    if (program.empty())
        return -1;
    const pid_t pid = Spawn(program, arguments);
    int status = 0;
    // Returns -1 for a program not found in PATH, a failed wait, or a child ended by a signal.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
