#pragma once

#include <ostream>
#include <string>
#include <vector>

// A command's handler gets the arguments after the command name and returns
// the exit status; it may raise EUsage for a wrong command line.
using TCommandHandler = int (*)(const std::vector<std::string>& args);

// A command with its help, defined in the command's own file beside its
// options.
struct TCommand {
    const char* Name;
    TCommandHandler Run;
    const char* Synopsis; // the arguments, e.g. "DATEI [--json]"
    const char* Summary;  // one line for the overview
    const char* Help;     // the full description for "zelctl help NAME"
};

// Document commands.
extern const TCommand NewCommand;
extern const TCommand ShowCommand;
extern const TCommand CheckCommand;
extern const TCommand DiffCommand;

// Controller commands (the link to a controller on --port N or --device PATH).
extern const TCommand PortsCommand;
extern const TCommand InfoCommand;
extern const TCommand DumpCommand;
extern const TCommand LoadCommand;
extern const TCommand BackupCommand;
extern const TCommand VerifyCommand;
extern const TCommand InitCommand;
extern const TCommand StatusCommand;
extern const TCommand PlotCommand;

// "zelctl help [BEFEHL]", the overview and every command's help.
extern const TCommand HelpCommand;
// One of the commands above but help; nullptr for an unknown name.
const TCommand* FindCommand(const std::string& name);
// The commands with their summaries; zelctl --help adds options, exit
// statuses, files, environment and examples.
void PrintOverview(std::ostream& out);
void PrintCommandHelp(const TCommand& command);
// A wrong command line that no command has taken: the message on stderr;
// returns ExitUsage.
int UsageError(const std::string& message);
