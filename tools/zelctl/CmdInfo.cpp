/*
 * Implements the info command, which runs the same status request as STATUS but shows only the
 * identity block, through a callback set on the connection's UI.
 */
#include "tools/zelctl/Commands.h"
#include "tools/zelctl/ControllerConnection.h"
#include "tools/zelctl/IdentityReport.h"

#include <iostream>

// The controller's identity block: STATUS without its status blocks. A
// special controller state is shown and gives exit status 9.
int RunInfo(const std::vector<std::string>& args)
{
    const TArguments arguments(args, ControllerOptions({{"--json", false}}), 0, 0);
    TControllerConnection connection(arguments);
    // The callback ignores the status fetch. It writes into the UI's JSON object when one is set,
    // and otherwise prints to stdout.
    connection.UI().OnStatus = [&connection](const TIdentityBlock& identity, const TStatusFetch&) {
        if (connection.UI().Json)
            (*connection.UI().Json)["identity"] = IdentityJson(identity);
        else
            PrintIdentity(std::cout, identity);
    };
    // The callback is set before ShowControllerStatus runs so that the identity it receives
    // reaches the output; the result then becomes the exit status.
    return connection.ExitStatus(ShowControllerStatus(connection.Environment()));
}

const TCommand InfoCommand = {"info", RunInfo, "[--json] [VERBINDUNG]", "Kennung und Zustand der Steuerung anzeigen",
                              "Liest den Kennungsblock der Steuerung: Zustandsbyte mit seiner Meldung, Typtext,\n"
                              "zweiten Text und den verdichteten Typtext (wie LOAD ihn speichert).\n"
                              "\n" JSON_HELP "\n" CONNECTION_HELP "\n"
                              "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
                              "stderr), 9 die Steuerung meldet einen besonderen Zustand."};
