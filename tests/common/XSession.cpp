#include "tests/common/WaitUntil.h"
#include "tests/common/XSession.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child ends with the test process, also when that is killed. With
// output, the child's standard output goes there.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, int output = -1)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (output >= 0)
        dup2(output, STDOUT_FILENO);
    if (getppid() == parent)
        execv(program.c_str(), argv.data());
    _exit(127);
}

int Reap(pid_t pid)
{
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadLine(int fd)
{
    std::string line;
    pollfd waitFor {fd, POLLIN, 0};
    char c = 0;
    while (poll(&waitFor, 1, static_cast<int>(WaitLimit.count())) > 0 && read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

// Held while a server starts or stops, by every test process on the machine.
// Xvfb picks the first display whose lock file is free, and a server that is
// shutting down frees its lock file before it removes its socket: a server
// starting in between would take that display and lose its socket to the
// other's cleanup, and its clients could not connect.
class TServerTurn {
public:
    TServerTurn() : FFile(open("/tmp/zel-tests-xvfb.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        if (FFile >= 0)
            flock(FFile, LOCK_EX);
    }
    ~TServerTurn()
    {
        if (FFile >= 0)
            close(FFile);
    }
    TServerTurn(const TServerTurn&) = delete;
    TServerTurn& operator=(const TServerTurn&) = delete;

private:
    int FFile;
};

} // namespace

std::string FindInPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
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
    setenv("DISPLAY", FDisplay.c_str(), 1);
    FStarted = !withWindowManager || StartWindowManager(openbox);
    if (!FStarted)
        FFailure = "openbox did not announce itself on " + FDisplay;
}

TXSession::~TXSession()
{
    if (FWindowManager > 0) {
        kill(FWindowManager, SIGTERM);
        Reap(FWindowManager);
    }
    StopServer();
}

// Xvfb picks a free display itself and writes its number into a pipe once it
// takes connections. It must not reset when its last client leaves: the
// checks below come and go before the window manager connects.
bool TXSession::StartServer(const std::string& xvfb, const std::string& size)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    const TServerTurn turn;
    FServer = Spawn(xvfb, {"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", size + "x24",
                           "-nolisten", "tcp", "-noreset"});
    close(pipeFds[1]);
    const std::string number = ReadLine(pipeFds[0]);
    close(pipeFds[0]);
    if (number.empty())
        return false;
    FDisplay = ":" + number;
    return true;
}

void TXSession::StopServer()
{
    if (FServer <= 0)
        return;
    const TServerTurn turn;
    kill(FServer, SIGTERM);
    Reap(FServer);
}

// Started once the server takes connections, and ready once it has run its
// start-up command and announced itself on the root window.
bool TXSession::StartWindowManager(const std::string& openbox)
{
    if (!WaitUntil([this] { return Run({"xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"}) == 0; }))
        return false;
    // openbox announces itself before it manages windows: a window shown in
    // between was never framed nor exposed on a busy machine. The command it
    // runs at the end of its start says that it manages them now.
    const std::string started = "/tmp/zel-tests-openbox-" + std::to_string(getpid()) + "-" + FDisplay.substr(1);
    unlink(started.c_str());
    FWindowManager = Spawn(openbox, {"openbox", "--sm-disable", "--startup", "touch " + started});
    const bool ready = WaitUntil([&started] { return access(started.c_str(), F_OK) == 0; });
    unlink(started.c_str());
    return FWindowManager > 0 && ready && WaitUntil([this] {
        return Output({"xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos;
    });
}

int TXSession::Run(const std::vector<std::string>& arguments) const
{
    const std::string program = FindInPath(arguments.at(0));
    return program.empty() ? -1 : Reap(Spawn(program, arguments));
}

std::string TXSession::Output(const std::vector<std::string>& arguments) const
{
    const std::string program = FindInPath(arguments.at(0));
    int pipeFds[2];
    if (program.empty() || pipe2(pipeFds, O_CLOEXEC) != 0)
        return {};
    const pid_t pid = Spawn(program, arguments, pipeFds[1]);
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(count));
    close(pipeFds[0]);
    return Reap(pid) == 0 ? output : std::string();
}
