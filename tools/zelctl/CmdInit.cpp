#include "tools/zelctl/Commands.h"
#include "tools/zelctl/ControllerConnection.h"
#include "tools/zelctl/ProgramFile.h"

namespace {

// INIT ZEL-TYPE: a fresh default program, stamped with the PC's clock, is
// written into the controller.
int RunInit(const std::vector<std::string>& args)
{
    const TArguments arguments(args, ControllerOptions({{"--json", false}}), 0, 0);
    // The program written is built from the settings' texts: the defaults
    // would replace the installation's own in the controller.
    TControllerConnection connection(arguments, TSettingsNeed::Texts);
    try {
        return connection.ExitStatus(InitController(connection.Environment()));
    } catch (const EZELFile& error) {
        // The default program is built before the link is opened.
        return ReportSettingsError(error);
    }
}

} // namespace

const TCommand InitCommand = {"init", RunInit, "[--json] [VERBINDUNG]",
                              "Standardprogramm in die Steuerung schreiben (INIT ZEL-TYPE)",
                              "Erzeugt ein Standardprogramm aus den Einstellungen, stempelt Datum und Uhrzeit\n"
                              "des PCs hinein und schreibt es wie INIT ZEL-TYPE in die Steuerung. Mit einer\n"
                              "fehlerhaften Einstellungsdatei schreibt init nichts, auch nicht mit --port\n"
                              "oder --device.\n"
                              "\n" JSON_HELP "\n" CONNECTION_HELP "\n"
                              "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
                              "stderr), 78 die Einstellungsdatei ist fehlerhaft oder eine ihrer Zeilen passt\n"
                              "nicht in ihr Feld."};
