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

const TCommand InfoCommand = {"info", RunInfo, "[VERBINDUNG]", "Kennung und Zustand der Steuerung anzeigen",
                              "Liest den Kennungsblock der Steuerung: Zustandsbyte mit seiner Meldung, Typtext,\n"
                              "zweiten Text und den verdichteten Typtext (wie LOAD ihn speichert).\n"
                              "\n" CONNECTION_HELP "\n"
                              "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
                              "stderr), 9 die Steuerung meldet einen besonderen Zustand."};
