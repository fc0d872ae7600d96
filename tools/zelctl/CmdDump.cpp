#include "Commands.h"
#include "ConsoleCommandUI.h"
#include "ControllerConnection.h"
#include "ExitCodes.h"
#include "ProgramFile.h"

// DUMP of FILE: the PC's clock is stamped into the image sent (the file on
// disk stays as it is); --verify reads it back and compares it with the image
// sent.
int RunDump(const std::vector<std::string>& args)
{
    const TArguments arguments(args, ControllerOptions({{"--verify", false}}), 1, 1);
    TControllerConnection connection(arguments);
    TZELFile document;
    if (const int status = LoadProgramFile(document, arguments.Positional(0)); status != ExitOk)
        return status;

    TConsoleCommandUI ui(connection.Link(), connection.ShowsProgress());
    TCommandEnvironment env {connection.Link(), ui, connection.Settings(), connection.PortNumber()};
    const TCommandResult dumped = DumpProgram(env, document);
    if (dumped.Outcome != TCommandOutcome::Succeeded || !arguments.Has("--verify"))
        return ui.ExitStatus(dumped);
    return ui.ExitStatus(VerifyWrittenImage(env, document));
}
