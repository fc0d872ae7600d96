#include "PortReport.h"

#include "IdentityReport.h"
#include "Json.h"
#include "NetworkName.h"
#include "PortChoices.h"
#include "PortFailure.h"
#include "PortPaths.h"

namespace {

const char* StateName(TPortState state)
{
    switch (state) {
    case TPortState::Available:
        return "available";
    case TPortState::Missing:
        return "missing";
    case TPortState::InUse:
        return "inUse";
    case TPortState::NotSerial:
        return "notSerial";
    case TPortState::NoPermission:
        break;
    }
    return "noPermission";
}

std::string ProbeOutcome(const TPortProbe& probe)
{
    if (!probe.Probed)
        return "Netzwerk-Port, nur mit Namen geprüft (ports --probe GERÄT)";
    const TProbeResult& result = probe.Result;
    if (result.State != TPortState::Available)
        return PortStateText(result.State, probe.Device) + ", nicht geprüft";
    if (!result.Answered())
        return "keine Steuerung: " + LinkResultText(result.Code);
    return "Steuerung " + IdentityLine(result.Identity);
}

} // namespace

std::string PortJsonStart(int32_t n, const std::string& device)
{
    return "{\"port\": " + (n == 0 ? std::string("null") : JsonString(ComPortName(n))) +
           ", \"device\": " + JsonString(device);
}

std::string ComPortDeviceText(int32_t n)
{
    const std::string device = ComPortDevice(n);
    const std::string target = ComPortTarget(n);
    return target == device && !IsNetworkName(device) ? device : ComPortEntry(n) + " -> " + target;
}

std::string PortStateText(TPortState state, const std::string& device)
{
    // A network port is not connected to just to list it.
    if (IsNetworkName(device))
        return "Netzwerkport, nicht geprüft";
    return state == TPortState::Available ? "verfügbar" : OpenFailureText(state, device);
}

std::string ProbeLine(const TPortProbe& probe)
{
    const std::string port =
        probe.Number == 0 ? probe.Device : ComPortName(probe.Number) + "  " + ComPortDeviceText(probe.Number);
    return port + "  " + ProbeOutcome(probe);
}

std::string PortJson(int32_t n, const std::string& device, TPortState state)
{
    return PortJsonStart(n, device) + ", \"state\": " + JsonString(StateName(state)) +
           ", \"stateText\": " + JsonString(PortStateText(state, device)) + "}";
}

std::string ProbeJson(const TPortProbe& probe)
{
    const TProbeResult& result = probe.Result;
    if (!probe.Probed)
        return PortJsonStart(probe.Number, probe.Device) + ", \"probed\": false, \"controller\": null}";
    std::string json = PortJson(probe.Number, probe.Device, result.State);
    json.pop_back();
    json += ", \"probed\": true";
    if (result.State == TPortState::Available)
        json += ", \"resultCode\": " + std::to_string(result.Code) +
                ", \"resultText\": " + JsonString(LinkResultText(result.Code));
    json += ", \"controller\": " +
            (result.Answered() ? "{" + IdentityJsonMembers(result.Identity) + "}" : std::string("null"));
    return json + "}";
}
