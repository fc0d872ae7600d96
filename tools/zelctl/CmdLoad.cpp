#include "Commands.h"
#include "ConsoleCommandUI.h"
#include "ControllerConnection.h"
#include "ExitCodes.h"
#include "ProgramFile.h"
#include "ProgramNumberOption.h"

#include <filesystem>

// LOAD into FILE: the program is rebuilt from the defaults, the controller's
// image and its type text, and saved to FILE. The request carries --number,
// else the program number of FILE when it exists, else 0.
int RunLoad(const std::vector<std::string>& args)
{
    const TArguments arguments(args, ControllerOptions({{"--number", true}}), 1, 1);
    const std::string& fileName = arguments.Positional(0);
    std::optional<uint16_t> number = ProgramNumberOption(arguments);
    TControllerConnection connection(arguments);
    TZELFile document;
    std::error_code ignored;
    if (!number && std::filesystem::exists(fileName, ignored)) {
        if (const int status = LoadProgramFile(document, fileName); status != ExitOk)
            return status;
        number = document.GetProgramNumber();
    }

    TConsoleCommandUI ui(connection.Link(), connection.ShowsProgress());
    ui.OnDocumentLoaded = [&document, &fileName] { return SaveProgramFile(document, fileName); };
    TCommandEnvironment env {connection.Link(), ui, connection.Settings(), connection.PortNumber()};
    try {
        return ui.ExitStatus(LoadProgram(env, document, number.value_or(0)));
    } catch (const TCommandStopped& stopped) {
        return stopped.ExitStatus;
    }
}
