#pragma once

#include "tests/tools/BackgroundProgram.h"

#include <string>
#include <vector>

struct TProgramRun {
    int ExitStatus; // -1 when the program did not exit normally
    std::string Out;
    std::string Err;
};

// How long a program a test runs to its end may take: a whole run (a schema
// check of a few hundred JSON lines took beyond 20 s beside six busy loops),
// not one event, so far beyond WaitLimit; only a hang reaches it.
constexpr std::chrono::milliseconds ProgramRunLimit {180000};

// Runs a program to its end in workingFolder and collects what it printed.
// A program still running after limit is killed, and its standard error says so.
inline TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                              const std::string& workingFolder, std::chrono::milliseconds limit = ProgramRunLimit)
{
    TBackgroundProgram running(program, args, workingFolder);
    TProgramEnd end = running.Finish(static_cast<int>(limit.count()));
    if (end.Signal == SIGKILL)
        end.Err += "\n(killed: still running after " + std::to_string(limit.count()) + " ms)";
    return {end.Exited ? end.ExitStatus : -1, std::move(end.Out), std::move(end.Err)};
}
