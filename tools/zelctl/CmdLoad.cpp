#include "Commands.h"
#include "ControllerConnection.h"
#include "ExitCodes.h"
#include "ProgramFile.h"
#include "ProgramNumberOption.h"

#include <filesystem>

namespace {

// LOAD into FILE: the program is rebuilt from the defaults, the controller's
// image and its type text, and saved to FILE. The request carries --number,
// else the program number of FILE when it exists, else 0.
int RunLoad(const std::vector<std::string>& args)
{
    const TArguments arguments(args, ControllerOptions({{"--number", true}, {"--json", false}}), 1, 1);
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

    connection.UI().OnDocumentLoaded = [&document, &fileName] { return SaveProgramFile(document, fileName); };
    return RunWithJson(arguments, connection, "load", [&] {
        return connection.ExitStatus(LoadProgram(connection.Environment(), document, number.value_or(0)));
    });
}

} // namespace

const TCommand LoadCommand = {"load", RunLoad, "DATEI [--number N] [--json] [VERBINDUNG]",
                              "Programm aus der Steuerung lesen (LOAD)",
                              "Liest das Programm der Steuerung wie LOAD: das Standardprogramm wird neu\n"
                              "erzeugt, das Abbild und der verdichtete Typtext der Steuerung kommen hinein, das\n"
                              "Ergebnis wird in DATEI gespeichert.\n"
                              "\n"
                              "  --number N     Programm-Nummer der Anfrage (Standard: die von DATEI, wenn es\n"
                              "                 sie gibt, sonst 0)\n"
                              JSON_HELP "\n" CONNECTION_HELP "\n"
                              "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
                              "stderr), 7 Zugriff verweigert (Programm-Nummer mit --number angeben), 73/74\n"
                              "DATEI nicht schreibbar."};
