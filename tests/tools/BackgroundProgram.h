#pragma once

#include "tests/common/WaitUntil.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

// How a background program ended.
struct TProgramEnd {
    bool Exited = false;   // ended by exit with ExitStatus
    int ExitStatus = -1;
    int Signal = 0;        // the signal that ended it, 0 when it exited
    std::string Out;       // what ReadLine had not taken of standard output
    std::string Err;       // everything it wrote to standard error
};

// posix_spawn of program with args after its name; the result of posix_spawn.
inline int SpawnProgram(pid_t& pid, const std::string& program, std::vector<std::string> args,
                        const posix_spawn_file_actions_t& actions, const posix_spawnattr_t* attributes)
{
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return posix_spawn(&pid, program.c_str(), &actions, attributes, argv.data(), environ);
}

// A program running in the background in workingFolder: its standard output
// read line by line, its standard error collected when it ends.
class TBackgroundProgram {
public:
    TBackgroundProgram(const std::string& program, std::vector<std::string> args,
                       const std::string& workingFolder = ".")
    {
        if (pipe(FOut) != 0 || pipe(FErr) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, FOut[1], 1);
        posix_spawn_file_actions_adddup2(&actions, FErr[1], 2);
        posix_spawn_file_actions_addclose(&actions, FOut[0]);
        posix_spawn_file_actions_addclose(&actions, FErr[0]);
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
        const int spawned = SpawnProgram(FPid, program, std::move(args), actions, nullptr);
        posix_spawn_file_actions_destroy(&actions);
        close(FOut[1]);
        close(FErr[1]);
        if (spawned != 0)
            throw std::runtime_error("cannot start " + program);
    }
    TBackgroundProgram(const TBackgroundProgram&) = delete;
    TBackgroundProgram& operator=(const TBackgroundProgram&) = delete;
    ~TBackgroundProgram()
    {
        if (FPid > 0)
            Stop(SIGKILL);
        close(FOut[0]);
        close(FErr[0]);
    }

    // The next line of standard output, or "" when none comes within timeoutMs.
    std::string ReadLine(int timeoutMs = 5000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (FBuffer.find('\n') == std::string::npos) {
            pollfd ready {FOut[0], POLLIN, 0};
            char chunk[4096];
            ssize_t got = 0;
            if (poll(&ready, 1, MsLeft(deadline)) <= 0 || (got = read(FOut[0], chunk, sizeof chunk)) <= 0)
                return "";
            FBuffer.append(chunk, static_cast<std::size_t>(got));
        }
        const auto end = FBuffer.find('\n');
        const std::string line = FBuffer.substr(0, end);
        FBuffer.erase(0, end + 1);
        return line;
    }

    pid_t Pid() const { return FPid; }

    // Sends the signal (none for 0) and waits as Finish does, up to limit.
    TProgramEnd Stop(int signal, std::chrono::milliseconds limit = WaitLimit)
    {
        if (signal != 0)
            kill(FPid, signal);
        return Finish(static_cast<int>(limit.count()));
    }

    // Waits up to timeoutMs for the program to end by itself, reading what it
    // writes meanwhile; kills it when it does not, so that the result then
    // shows SIGKILL.
    TProgramEnd Finish(int timeoutMs)
    {
        TProgramEnd end;
        if (!Drain(timeoutMs, end.Err)) {
            kill(FPid, SIGKILL);
            Drain(static_cast<int>(WaitLimit.count()), end.Err);
        }
        int status = 0;
        while (waitpid(FPid, &status, 0) < 0 && errno == EINTR) {
        }
        FPid = 0;
        end.Out = std::move(FBuffer);
        end.Exited = WIFEXITED(status);
        end.ExitStatus = end.Exited ? WEXITSTATUS(status) : -1;
        end.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return end;
    }

private:
    // What is left until deadline, for poll: 0 once it has passed.
    static int MsLeft(std::chrono::steady_clock::time_point deadline)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        return left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }

    // Reads both outputs until the program has closed them (true) or
    // timeoutMs has passed.
    bool Drain(int timeoutMs, std::string& err)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        pollfd fds[2] = {{FOut[0], POLLIN, 0}, {FErr[0], POLLIN, 0}};
        std::string* sinks[2] = {&FBuffer, &err};
        while (fds[0].fd >= 0 || fds[1].fd >= 0) {
            const int left = MsLeft(deadline);
            if (left == 0 || (poll(fds, 2, left) < 0 && errno != EINTR))
                return false;
            for (int i = 0; i < 2; ++i) {
                if (fds[i].fd < 0 || fds[i].revents == 0)
                    continue;
                char chunk[4096];
                const ssize_t got = read(fds[i].fd, chunk, sizeof chunk);
                if (got > 0)
                    sinks[i]->append(chunk, static_cast<std::size_t>(got));
                else if (got == 0 || errno != EINTR)
                    fds[i].fd = -1;
            }
        }
        return true;
    }

    pid_t FPid = 0;
    int FOut[2] = {-1, -1};
    int FErr[2] = {-1, -1};
    std::string FBuffer;
};
