/*
 * Windows side of the ports command: it supplies the list's heading and a RunPortEntries that
 * accepts no positional arguments. It raises EUsage with its own reason for link and unlink, and
 * with the usage line for anything else.
 */
#include "tools/zelctl/CmdPorts.h"

#include "tools/zelctl/Arguments.h"
#include "tools/zelctl/Commands.h"

const char* const SettingsFolderHeading = "Einstellungsordner (ZEL9PROG.INI): ";

// COMn is the system's COMn on Windows: there is nothing to link.
int RunPortEntries(const std::vector<std::string>& positional, bool /*json*/, bool /*force*/)
{
    // json and force are never needed here, because every path ends in EUsage.
    if (positional[0] == "link" || positional[0] == "unlink")
        throw EUsage("Unter Windows sind COM1, COM2 ... die COM-Schnittstellen des Systems: "
                     "ports link und ports unlink gibt es hier nicht.");
    throw EUsage("Erwartet: ports [--json] | ports --probe [GERÄT...] [--json]");
}

const TCommand PortsCommand = {
    "ports", RunPorts, "[--probe [GERÄT...]] [--json]", "serielle Schnittstellen anzeigen, Steuerungen suchen",
    "Ohne Argumente: COM1 bis COM9 mit ihrem Gerät (\\\\.\\COMn, die COM-Schnittstelle\n"
    "von Windows) und ob sie sich jetzt öffnen lässt (fehlt, belegt oder keine\n"
    "Berechtigung); danach die COM-Schnittstellen, die Windows kennt. Ein GERÄT\n"
    "kann auch COMn heißen.\n"
    "\n" ZEL_PORTS_OPTIONS_HELP
    "\n"
    "COMn ist unter Windows die COM-Schnittstelle des Systems: eine Zuordnung\n"
    "wie ports link und ports unlink unter Linux gibt es hier nicht.\n"
    "\n"
    "Exit-Status: 0 Erfolg, 5 --probe fand keine Steuerung."};
