/*
 * Shared part of the ports command. RunPorts checks the options, then either probes, lists
 * COM1..COM9 with the found serial devices, or hands any other positional arguments to the
 * platform's RunPortEntries. Listing and probing either write text to stdout or add members to the
 * JSON result; which one depends on whether TCommandJson::Active returns an object.
 */
#include "tools/zelctl/CmdPorts.h"

#include "link/ComPort.h"
#include "link/PortPaths.h"
#include "link/PortProbe.h"
#include "link/SerialDevices.h"
#include "support/Paths.h"
#include "tools/zelctl/Arguments.h"
#include "tools/zelctl/CommandJson.h"
#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/PortReport.h"

#include <algorithm>
#include <iostream>
#include <limits>

namespace {

// The upper bound of both listing loops, which run over ports 1 to 9.
constexpr int32_t LastListedPort = 9;

// The members of --json: the settings folder and each port.
void AddPortsJson(TCommandJson& json, TJson ports)
{
    json["settings_folder"] = InstallationFolder();
    json["ports"] = std::move(ports);
}

int ListPorts()
{
    const std::vector<std::string> devices = FoundSerialDevices();
    // In JSON mode nothing goes to stdout. The found devices are added as their own member next to
    // ports.
    if (TCommandJson* json = TCommandJson::Active()) {
        TJson ports = TJson::array();
        for (int32_t n = 1; n <= LastListedPort; ++n)
            ports.push_back(PortJson(n, ComPortDevice(n), ProbeComPort(n)));
        AddPortsJson(*json, std::move(ports));
        (*json)["devices"] = devices;
        return ExitOk;
    }
    std::cout << SettingsFolderHeading << InstallationFolder() << "\n\n";
    for (int32_t n = 1; n <= LastListedPort; ++n)
        std::cout << ComPortName(n) << "  " << ComPortDeviceText(n) << "  "
                  << PortStateText(ProbeComPort(n), ComPortDevice(n)) << '\n';
    std::cout << "\nGefundene serielle Geräte:" << (devices.empty() ? " keine" : "") << '\n';
    for (const std::string& device : devices)
        std::cout << "  " << device << '\n';
    return ExitOk;
}

// The identity request on every port; exit status 5 when no controller answered.
int ProbeAll(const std::vector<std::string>& named)
{
    const std::vector<TPortProbe> probes = ProbePorts(named);
    if (TCommandJson* json = TCommandJson::Active()) {
        TJson ports = TJson::array();
        for (const TPortProbe& probe : probes)
            ports.push_back(ProbeJson(probe));
        AddPortsJson(*json, std::move(ports));
    } else {
        for (const TPortProbe& probe : probes)
            std::cout << ProbeLine(probe) << '\n';
    }
    // One answering port is enough for exit status 0. Otherwise the message goes to stderr, and
    // the status is the link result NotReady.
    if (std::any_of(probes.begin(), probes.end(), [](const TPortProbe& probe) { return probe.Answered(); }))
        return ExitOk;
    std::cerr << "zelctl: Keine Steuerung gefunden.\n";
    return ExitLinkResult(ZELResult::NotReady);
}

} // namespace

// The ports COM1..COM9 with their devices and whether they can be opened,
// and the serial devices of the machine; "--probe" asks each for its
// identity, and any named device too.
int RunPorts(const std::vector<std::string>& args)
{
    const TArguments arguments(args, {{"--probe", false}, {"--json", false}, {"--force", false}}, 0,
                               std::numeric_limits<std::size_t>::max());
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.PositionalCount(); ++i)
        positional.push_back(arguments.Positional(i));
    // --force is accepted only with positional arguments and without --probe. For example, "ports
    // --force" and "ports --probe --force X" are both usage errors.
    if (arguments.Has("--force") && (positional.empty() || arguments.Has("--probe")))
        throw EUsage("--force gilt nur für ports unlink N.");
    if (arguments.Has("--probe")) {
        // With --probe, the positional arguments are device names, each passed through
        // NamedDevice, rather than link or unlink entries.
        std::transform(positional.begin(), positional.end(), positional.begin(), NamedDevice);
        return ProbeAll(positional);
    }
    // The list is shown only when there is no positional argument; anything else goes to the
    // platform's handler.
    if (positional.empty())
        return ListPorts();
    return RunPortEntries(positional, arguments.Has("--json"), arguments.Has("--force"));
}
