#pragma once

#include <string>
#include <vector>

// A command's handler gets the arguments after the command name and returns
// the exit status; it may raise EUsage for a wrong command line.
using TCommandHandler = int (*)(const std::vector<std::string>& args);

struct TCommand {
    const char* Name;
    TCommandHandler Run;
    const char* Synopsis; // the arguments, e.g. "DATEI [--json]"
    const char* Summary;  // one line for the overview
    const char* Help;     // the full description for "zelctl help NAME"
};

// Document commands.
int RunNew(const std::vector<std::string>& args);
int RunShow(const std::vector<std::string>& args);
int RunCheck(const std::vector<std::string>& args);
int RunDiff(const std::vector<std::string>& args);

// Controller commands (the link to a controller on --port N or --device PATH).
int RunPorts(const std::vector<std::string>& args);
int RunInfo(const std::vector<std::string>& args);
int RunDump(const std::vector<std::string>& args);
int RunLoad(const std::vector<std::string>& args);
int RunVerify(const std::vector<std::string>& args);
int RunInit(const std::vector<std::string>& args);
int RunStatus(const std::vector<std::string>& args);
