/*
 * Formats serial and network ports for the "ports" command, as text lines and as JSON objects.
 * PortNamesJson supplies the name, device and target members that PortJson extends with the open
 * state; ProbeJson builds on PortJson and adds the link result and the controller identity from a
 * probe. A port number of 0 marks a device reached without any COMn, and a network name is never
 * opened just to describe it.
 */
#include "tools/zelctl/PortReport.h"

#include "link/NetworkName.h"
#include "link/PortChoices.h"
#include "link/PortFailure.h"
#include "link/PortPaths.h"
#include "support/FilePath.h"
#include "tools/zelctl/IdentityReport.h"
#include "tools/zelctl/LinkResultJson.h"

#include <filesystem>

namespace {

const char* StateName(TPortState state)
{
    switch (state) {
    case TPortState::Available:
        return "available";
    case TPortState::Missing:
        return "missing";
    case TPortState::InUse:
        return "in_use";
    case TPortState::NotSerial:
        return "not_serial";
    case TPortState::NoPermission:
        // NoPermission and any value outside the listed cases both end at the return below.
        break;
    }
    return "no_permission";
}

std::string ProbeOutcome(const TPortProbe& probe)
{
    // Checked in order: a port never probed, then one that could not be opened, then one that
    // opened but got no answer; only the last case reaches the identity line.
    if (!probe.Probed)
        return "Netzwerk-Port, nur mit Namen geprüft (ports --probe GERÄT)";
    const TProbeResult& result = probe.Result;
    if (result.State != TPortState::Available)
        return PortStateText(result.State, probe.Device) + ", nicht geprüft";
    if (!result.Answered())
        return "keine Steuerung: " + LinkResultText(result.Code);
    return "Steuerung " + IdentityLine(result.Identity);
}

// Where a device alone leads: the path its links resolve to, the device
// itself where there is none or it cannot be resolved.
std::string DeviceTarget(const std::string& device)
{
    if (IsNetworkName(device))
        return device;
    std::error_code error;
    // canonical follows every link and fails on a missing path; the error overload keeps it from
    // throwing, and on failure the device is shown as given.
    const std::filesystem::path target = std::filesystem::canonical(FilePath(device), error);
    return error ? device : Utf8Path(target);
}

// The port's name, its device and where that leads.
TJson PortNamesJson(int32_t n, const std::string& device)
{
    // Number 0 means no COMn, so "port" is null and the target comes from resolving the device
    // itself instead of the COMn link.
    return {{"port", n == 0 ? TJson(nullptr) : TJson(ComPortName(n))},
            {"device", device},
            {"target", n == 0 ? DeviceTarget(device) : ComPortTarget(n)}};
}

} // namespace

std::string ComPortDeviceText(int32_t n)
{
    const std::string device = ComPortDevice(n);
    const std::string target = ComPortTarget(n);
    // The bare device is shown only when the COMn entry leads to itself and is not a network name;
    // otherwise the entry and its resolved target are joined with an arrow.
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
    // A device with no COMn is named by its path alone; a COMn port shows its name followed by its
    // device text.
    const std::string port =
        probe.Number == 0 ? probe.Device : ComPortName(probe.Number) + "  " + ComPortDeviceText(probe.Number);
    return port + "  " + ProbeOutcome(probe);
}

TJson PortJson(int32_t n, const std::string& device, TPortState state)
{
    TJson json = PortNamesJson(n, device);
    json["state"] = StateName(state);
    json["state_text"] = PortStateText(state, device);
    json["probed"] = false;
    return json;
}

TJson ProbeJson(const TPortProbe& probe)
{
    const TProbeResult& result = probe.Result;
    if (!probe.Probed) {
        // An unprobed port gets no "state" or "state_text", only its names with "probed" false and
        // a null controller.
        TJson json = PortNamesJson(probe.Number, probe.Device);
        json.update({{"probed", false}, {"controller", nullptr}});
        return json;
    }
    TJson json = PortJson(probe.Number, probe.Device, result.State);
    // PortJson set "probed" false; it becomes true only for an available port, the only case in
    // which the link result members are added.
    json["probed"] = result.State == TPortState::Available;
    if (result.State == TPortState::Available)
        json.update(LinkResultJson(result.Code));
    json["controller"] = result.Answered() ? IdentityJson(result.Identity) : TJson(nullptr);
    return json;
}
