#include "Commands.h"
#include "ControllerConnection.h"
#include "ProgramFile.h"

namespace {

// INIT ZEL-TYPE: a fresh default program, stamped with the PC's clock, is
// written into the controller.
int RunInit(const std::vector<std::string>& args)
{
    const TArguments arguments(args, ControllerOptions({{"--json", false}}), 0, 0);
    TControllerConnection connection(arguments);
    return RunWithJson(arguments, connection, "init", [&connection] {
        try {
            return connection.ExitStatus(InitController(connection.Environment()));
        } catch (const EZELFile& error) {
            // The default program is built before the link is opened.
            return ReportSettingsError(error);
        }
    });
}

} // namespace

const TCommand InitCommand = {"init", RunInit, "[--json] [VERBINDUNG]",
                              "Standardprogramm in die Steuerung schreiben (INIT ZEL-TYPE)",
                              "Erzeugt ein Standardprogramm aus den Einstellungen, stempelt Datum und Uhrzeit\n"
                              "des PCs hinein und schreibt es wie INIT ZEL-TYPE in die Steuerung.\n"
                              "\n" JSON_HELP "\n" CONNECTION_HELP "\n"
                              "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
                              "stderr), 78 eine Zeile der Einstellungen passt nicht in ihr Feld."};
