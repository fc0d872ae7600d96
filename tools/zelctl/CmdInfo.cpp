#include "Commands.h"
#include "ControllerConnection.h"
#include "ControllerState.h"
#include "ExitCodes.h"
#include "IdentityReport.h"

#include <iostream>

// The controller's identity block. A special controller state is shown and
// gives exit status 9.
int RunInfo(const std::vector<std::string>& args)
{
    const TArguments arguments(args, ControllerOptions({}), 0, 0);
    TControllerConnection connection(arguments);
    TZELLink& link = connection.Link();
    TIdentityBlock identity {};
    TResultCode code = link.OpenLink();
    if (code == ZELResult::Ok)
        code = link.ReadIdentityBlock(identity);
    link.CloseLink();
    if (code != ZELResult::Ok)
        return ReportLinkResult(code, LinkFailureDetail(link.Port(), code));
    PrintIdentity(std::cout, identity);
    return ControllerStateOf(identity) == 0 ? ExitOk : ExitControllerState;
}
