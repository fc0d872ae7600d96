#include "Arguments.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "ProgramFile.h"

#include <iostream>

int RunCheck(const std::vector<std::string>& args)
{
    const TArguments arguments(args, {}, 1, 1);
    const std::string& fileName = arguments.Positional(0);
    TZELFile document;
    const int status = LoadProgramFile(document, fileName);
    if (status == ExitOk)
        std::cout << fileName << ": gültige ZEL-Datei\n";
    return status;
}
