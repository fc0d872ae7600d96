#include "ControllerConnection.h"

#include "Console.h"
#include "DeviceName.h"

namespace {

// --port N, else settings line 46; EUsage for a port that cannot be one.
int32_t ChosenPort(const TArguments& arguments, const TSettingsList& settings)
{
    if (arguments.Has("--port") && arguments.Has("--device"))
        throw EUsage("--port und --device schließen einander aus.");
    const int32_t port = PortOption(arguments).value_or(PortNumberFromSettings(settings));
    if (port < 1)
        throw EUsage("Die Portnummer muss mindestens 1 sein.");
    return port;
}

bool ShowsProgress(const TArguments& arguments)
{
    return !arguments.Has("--quiet") && StdoutIsTerminal();
}

} // namespace

std::vector<TOptionSpec> ControllerOptions(std::vector<TOptionSpec> own)
{
    std::vector<TOptionSpec> options {{"--port", true}, {"--device", true}, {"--quiet", false}};
    options.insert(options.end(), own.begin(), own.end());
    return options;
}

TControllerConnection::TControllerConnection(const TArguments& arguments, TSettingsNeed need)
    : FSettings(CommandSettings(arguments, need)), FUI(FLink, ShowsProgress(arguments)),
      FEnvironment {FLink, FUI, FSettings, ChosenPort(arguments, FSettings)}
{
    FPort.SetPortNumber(FEnvironment.PortNumber);
    if (const auto device = arguments.Value("--device")) {
        if (device->empty())
            throw EUsage("Die Option --device erwartet einen Gerätepfad.");
        FPort.SetDevicePath(CheckedDeviceName(*device));
    }
}

void TControllerConnection::UseDevice(int32_t number, const std::string& device)
{
    if (number != 0) {
        FPort.SetPortNumber(number);
        FEnvironment.PortNumber = number;
    }
    FPort.SetDevicePath(device);
}
