#include "Arguments.h"
#include "Commands.h"
#include "DefaultProgram.h"
#include "ExitCodes.h"
#include "ProgramFile.h"

#include <iostream>

// Builds the default program as INIT ZEL10PROG does, from the settings file
// beside the executable (or its defaults) and its serial port number.
int RunNew(const std::vector<std::string>& args)
{
    const TArguments arguments(args, {{"--port", true}}, 1, 1);
    const std::string& fileName = arguments.Positional(0);
    const TSettingsList settings = LoadSettings(SettingsFileName());
    const int32_t port = arguments.IntegerValue("--port").value_or(PortNumberFromSettings(settings));

    TZELFile document;
    try {
        BuildDefaultProgram(document, settings, port, ReadPcClock());
    } catch (const EZELFile& error) {
        std::cerr << SettingsFileName() << ": " << error.Message() << '\n';
        return ExitConfig;
    }
    const int status = SaveProgramFile(document, fileName);
    if (status == ExitOk)
        std::cout << "Standardprogramm gespeichert: " << fileName << '\n';
    return status;
}
