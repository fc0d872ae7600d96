#include "Commands.h"
#include "ConsoleCommandUI.h"
#include "ControllerConnection.h"
#include "IdentityReport.h"

#include <iostream>

// The controller's identity block: STATUS without its status blocks. A
// special controller state is shown and gives exit status 9.
int RunInfo(const std::vector<std::string>& args)
{
    const TArguments arguments(args, ControllerOptions({}), 0, 0);
    TControllerConnection connection(arguments);
    TConsoleCommandUI ui(connection.Link(), connection.ShowsProgress());
    ui.OnStatus = [](const TIdentityBlock& identity, const TStatusFetch&) { PrintIdentity(std::cout, identity); };
    TCommandEnvironment env {connection.Link(), ui, connection.Settings(), connection.PortNumber()};
    return ui.ExitStatus(ShowControllerStatus(env));
}
