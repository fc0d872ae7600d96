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
