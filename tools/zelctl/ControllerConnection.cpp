#include "ControllerConnection.h"

#include <iostream>
#include <unistd.h>

std::vector<TOptionSpec> ControllerOptions(std::vector<TOptionSpec> own)
{
    std::vector<TOptionSpec> options {{"--port", true}, {"--device", true}, {"--quiet", false}};
    options.insert(options.end(), own.begin(), own.end());
    return options;
}

TControllerConnection::TControllerConnection(const TArguments& arguments)
    : FSettings(LoadSettings(SettingsFileName())),
      FShowsProgress(!arguments.Has("--quiet") && isatty(STDOUT_FILENO) == 1)
{
    if (arguments.Has("--port") && arguments.Has("--device"))
        throw EUsage("--port und --device schließen einander aus.");
    const int32_t port = PortOption(arguments).value_or(PortNumberFromSettings(FSettings));
    if (port < 1)
        throw EUsage("Die Portnummer muss mindestens 1 sein.");
    FPort.SetPortNumber(port);
    if (const auto device = arguments.Value("--device")) {
        if (device->empty())
            throw EUsage("Die Option --device erwartet einen Gerätepfad.");
        FPort.SetDevicePath(*device);
    }
}

int ReportLinkResult(TResultCode code, const std::string& detail)
{
    std::cerr << "zelctl: " << LinkResultText(code) << "\nzelctl: " << detail << '\n';
    return code;
}
