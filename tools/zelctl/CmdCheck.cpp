/*
 * Implements the check command: it loads exactly one file through LoadProgramFile and reports
 * success on stdout, and that function's status becomes the exit status.
 */
#include "tools/zelctl/Arguments.h"
#include "tools/zelctl/Commands.h"
#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/ProgramFile.h"

#include <iostream>

namespace {

int RunCheck(const std::vector<std::string>& args)
{
    const TArguments arguments(args, {}, 1, 1);
    const std::string& fileName = arguments.Positional(0);
    TZELFile document;
    // Any error report comes from LoadProgramFile; only the success line is printed here.
    const int status = LoadProgramFile(document, fileName);
    if (status == ExitOk)
        std::cout << fileName << ": gültige ZEL-Datei\n";
    return status;
}

} // namespace

const TCommand CheckCommand = {"check", RunCheck, "DATEI", "Aufbau einer Programm-Datei prüfen",
                               "Prüft, ob DATEI eine gültige Programm-Datei ist (Größe und Zeilenaufbau, wie\n"
                               "READ sie prüft). Die Prüfsumme des Abbilds wird dabei nicht geprüft (siehe\n"
                               "show).\n"
                               "\n"
                               "Exit-Status: 0 gültig, 65 ungültig, 66 Datei kann nicht geöffnet werden,\n"
                               "74 Lesefehler."};
