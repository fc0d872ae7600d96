#include "Arguments.h"
#include "Commands.h"
#include "DefaultProgram.h"
#include "ExitCodes.h"
#include "Paths.h"
#include "ProgramFile.h"

#include <iostream>

namespace {

// As SAVE does: a name without an extension gets ".ZEL".
std::string WithDefaultExtension(const std::string& fileName)
{
    const std::size_t dot = ExtractFileName(fileName).rfind('.');
    return dot == std::string::npos || dot == 0 ? fileName + ".ZEL" : fileName;
}

} // namespace

// Builds the default program as INIT ZEL10PROG does, from the settings file
// beside the executable (or its defaults) and its serial port number.
int RunNew(const std::vector<std::string>& args)
{
    const TArguments arguments(args, {{"--port", true}}, 1, 1);
    const std::string fileName = WithDefaultExtension(arguments.Positional(0));
    const TSettingsList settings = LoadSettings(SettingsFileName());
    const int32_t port = PortOption(arguments).value_or(PortNumberFromSettings(settings));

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
