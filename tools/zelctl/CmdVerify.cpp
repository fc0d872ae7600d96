#include "Commands.h"
#include "ConsoleCommandUI.h"
#include "ControllerConnection.h"
#include "ExitCodes.h"
#include "ProgramFile.h"
#include "ProgramNumberOption.h"

// VERIFY of FILE against the controller's program.
int RunVerify(const std::vector<std::string>& args)
{
    const TArguments arguments(args, ControllerOptions({{"--number", true}}), 1, 1);
    const std::optional<uint16_t> number = ProgramNumberOption(arguments);
    TControllerConnection connection(arguments);
    TZELFile document;
    if (const int status = LoadProgramFile(document, arguments.Positional(0)); status != ExitOk)
        return status;

    TConsoleCommandUI ui(connection.Link(), connection.ShowsProgress());
    TCommandEnvironment env {connection.Link(), ui, connection.Settings(), connection.PortNumber()};
    return ui.ExitStatus(VerifyProgram(env, document, number));
}
