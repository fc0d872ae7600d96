#include "support/FilePath.h"
#include "tools/zelctl/Commands.h"
#include "tools/zelctl/ControllerConnection.h"
#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/ProgramFile.h"
#include "tools/zelctl/ProgramNumberOption.h"

namespace {

// LOAD into FILE: the program is rebuilt from the defaults, the controller's
// image and its type text, and saved to FILE. The request carries --number,
// else the program number of FILE when it exists, else 0. An existing FILE is
// replaced only with --force; without it the controller is not asked, and a
// file that appears meanwhile stays too. Nor is it asked when FILE cannot be
// created in its folder.
int RunLoad(const std::vector<std::string>& args)
{
    const TArguments arguments(args, ControllerOptions({{"--number", true}, {"--force", false}, {"--json", false}}), 1, 1);
    const std::string& fileName = arguments.Positional(0);
    std::optional<uint16_t> number = ProgramNumberOption(arguments);
    const bool replace = arguments.Has("--force");
    TControllerConnection connection(arguments);
    TZELFile document;
    const bool exists = NameTaken(fileName);
    if (exists && !replace)
        return RefuseExistingFile(fileName);
    if (const int status = CheckTargetFolder(fileName); status != ExitOk)
        return status;
    if (!number && exists) {
        if (const int status = LoadProgramFile(document, fileName); status != ExitOk)
            return status;
        number = document.GetProgramNumber();
    }

    connection.UI().OnDocumentLoaded = [&document, &fileName, replace] {
        return SaveProgramFile(document, fileName, replace);
    };
    return connection.ExitStatus(LoadProgram(connection.Environment(), document, number.value_or(0)));
}

} // namespace

const TCommand LoadCommand = {"load", RunLoad, "DATEI [--number N] [--force] [--json] [VERBINDUNG]",
                              "Programm aus der Steuerung lesen (LOAD)",
                              "Liest das Programm der Steuerung wie LOAD: das Standardprogramm wird neu\n"
                              "erzeugt, das Abbild und der verdichtete Typtext der Steuerung kommen hinein, das\n"
                              "Ergebnis wird in DATEI gespeichert.\n"
                              "\n"
                              "  --number N     Programm-Nummer der Anfrage (Standard: die von DATEI, wenn es\n"
                              "                 sie gibt, sonst 0)\n"
                              "  --force        eine vorhandene DATEI ersetzen (ohne --force bleibt sie, und\n"
                              "                 die Steuerung wird nicht gefragt)\n"
                              JSON_HELP "\n" CONNECTION_HELP "\n"
                              "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
                              "stderr), 7 Zugriff verweigert (Programm-Nummer mit --number angeben), 73 DATEI\n"
                              "gibt es schon (ohne --force) oder ist nicht anlegbar, 74 Schreibfehler."};
