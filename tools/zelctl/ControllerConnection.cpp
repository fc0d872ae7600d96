#include "tools/zelctl/ControllerConnection.h"

#include "tools/zelctl/Console.h"
#include "tools/zelctl/DeviceName.h"

#include <optional>

namespace {

constexpr int32_t MaxAnswerTimeoutMs = 60000;

// --port N, else settings line 47, which must then hold a port number unless
// --device or --probe finds the device instead (EUnsoundSettings naming the
// file's line).
int32_t ChosenPort(const TArguments& arguments, const TSettingsList& settings)
{
    if (arguments.Has("--port") && arguments.Has("--device"))
        throw EUsage("--port und --device schließen einander aus.");
    if (const std::optional<int32_t> port = PortOption(arguments))
        return *port;
    if (const std::optional<std::string> fault = PortNumberFault(settings, SettingsFileName())) {
        if (!arguments.Has("--device") && !arguments.Has("--probe"))
            throw EUnsoundSettings(*fault + ".\nDamit ist der Port unbekannt: --port N oder --device PFAD nennt ihn.");
        return 1;
    }
    return PortNumberFromSettings(settings);
}

// --timeout MS: how long each answer may take, for a controller behind a slow
// adapter or device server; the image keeps its fifteen times as long.
TLinkTimeouts ChosenTimeouts(const TArguments& arguments)
{
    TLinkTimeouts timeouts;
    const std::optional<int32_t> ms = arguments.IntegerValue("--timeout");
    if (!ms)
        return timeouts;
    if (*ms < timeouts.HandshakeMs || *ms > MaxAnswerTimeoutMs)
        throw EUsage("Die Option --timeout erwartet Millisekunden von 100 bis 60000.");
    timeouts.ImageMs = static_cast<int32_t>(int64_t {*ms} * timeouts.ImageMs / timeouts.HandshakeMs);
    timeouts.HandshakeMs = *ms;
    return timeouts;
}

// stdout holds the JSON object alone with --json.
bool ShowsProgress(const TArguments& arguments)
{
    return !arguments.Has("--quiet") && !TCommandJson::Active() && StdoutIsTerminal();
}

} // namespace

std::vector<TOptionSpec> ControllerOptions(std::vector<TOptionSpec> own)
{
    std::vector<TOptionSpec> options {{"--port", true}, {"--device", true}, {"--timeout", true}, {"--quiet", false}};
    options.insert(options.end(), own.begin(), own.end());
    return options;
}

TControllerConnection::TControllerConnection(const TArguments& arguments, TSettingsNeed need)
    : FSettings(CommandSettings(arguments, need)), FUI(FLink, ShowsProgress(arguments)),
      FEnvironment {FLink, FUI, FSettings, ChosenPort(arguments, FSettings)}
{
    FUI.Json = TCommandJson::Active();
    FPort.SetPortNumber(FEnvironment.PortNumber);
    FLink.SetTimeouts(ChosenTimeouts(arguments));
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
