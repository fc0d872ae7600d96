#include "Commands.h"
#include "ConsoleCommandUI.h"
#include "ControllerConnection.h"
#include "ExitCodes.h"

#include <iostream>

// INIT ZEL-TYPE: a fresh default program, stamped with the PC's clock, is
// written into the controller.
int RunInit(const std::vector<std::string>& args)
{
    const TArguments arguments(args, ControllerOptions({}), 0, 0);
    TControllerConnection connection(arguments);
    TConsoleCommandUI ui(connection.Link(), connection.ShowsProgress());
    TCommandEnvironment env {connection.Link(), ui, connection.Settings(), connection.PortNumber()};
    try {
        return ui.ExitStatus(InitController(env));
    } catch (const EZELFile& error) {
        // The default program is built before the link is opened.
        std::cerr << SettingsFileName() << ": " << error.Message() << '\n';
        return ExitConfig;
    }
}
