#pragma once

#include "tests/tools/RunProgram.h"

#include <algorithm>
#include <string>
#include <vector>

// Windows programs and wine's own tools (cmd, reg, winepath) under wine, in
// the environment of UseTestWine().

inline std::string WithoutCarriageReturns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// program is a Windows or a Unix path; lines come back with LF alone.
inline TProgramRun RunWine(const std::string& program, const std::vector<std::string>& args,
                           const std::string& workingFolder)
{
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    TProgramRun run = RunProgram(WINE_PROGRAM, words, workingFolder);
    run.Out = WithoutCarriageReturns(run.Out);
    run.Err = WithoutCarriageReturns(run.Err);
    return run;
}

// The first line a wine tool printed, or "" when it failed.
inline std::string WineAnswer(const std::string& tool, const std::vector<std::string>& args)
{
    const TProgramRun run = RunWine(tool, args, "/");
    return run.ExitStatus == 0 ? run.Out.substr(0, run.Out.find('\n')) : std::string();
}

// A variable of the Windows environment, as the programs see it.
inline std::string WineVariable(const std::string& name)
{
    return WineAnswer("cmd", {"/c", "echo", "%" + name + "%"});
}

inline std::string UnixPath(const std::string& windowsPath)
{
    return WineAnswer("winepath", {"-u", windowsPath});
}

inline std::string WindowsPath(const std::string& unixPath)
{
    return WineAnswer("winepath", {"-w", unixPath});
}

// Keys and values of the 64-bit registry ("HKLM\\Software\\...").
inline bool RegistryHasKey(const std::string& key)
{
    return RunWine("reg", {"query", key}, "/").ExitStatus == 0;
}

// A string value of key, the default value when name is empty; "" when absent.
inline std::string RegistryValue(const std::string& key, const std::string& name)
{
    const std::vector<std::string> which = name.empty() ? std::vector<std::string> {"/ve"}
                                                        : std::vector<std::string> {"/v", name};
    std::vector<std::string> args = {"query", key};
    args.insert(args.end(), which.begin(), which.end());
    const TProgramRun run = RunWine("reg", args, "/");
    const std::string type = "    REG_SZ    ";
    const auto at = run.Out.find(type);
    if (run.ExitStatus != 0 || at == std::string::npos)
        return {};
    const auto start = at + type.size();
    return run.Out.substr(start, run.Out.find('\n', start) - start);
}
