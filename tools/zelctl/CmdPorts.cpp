#include "Arguments.h"
#include "Commands.h"
#include "ComPort.h"
#include "DeviceName.h"
#include "ExitCodes.h"
#include "Json.h"
#include "Paths.h"
#include "PortProbe.h"
#include "PortReport.h"
#include "SerialDevices.h"
#include "Settings.h"
#include "SymbolicLink.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr int32_t LastListedPort = 9;

int ListPorts(bool json)
{
    const std::vector<std::string> devices = FoundSerialDevices();
    if (json) {
        std::cout << "{\"settings_folder\": " << JsonString(InstallationFolder()) << ", \"ports\": [";
        for (int32_t n = 1; n <= LastListedPort; ++n)
            std::cout << (n > 1 ? ", " : "") << PortJson(n, ComPortDevice(n), ProbeComPort(n));
        std::cout << "], \"devices\": [";
        for (std::size_t i = 0; i < devices.size(); ++i)
            std::cout << (i > 0 ? ", " : "") << JsonString(devices[i]);
        std::cout << "]}\n";
        return ExitOk;
    }
    std::cout << "Einstellungsordner (ZEL9PROG.INI, ports/): " << InstallationFolder() << "\n\n";
    for (int32_t n = 1; n <= LastListedPort; ++n)
        std::cout << ComPortName(n) << "  " << ComPortDeviceText(n) << "  "
                  << PortStateText(ProbeComPort(n), ComPortDevice(n)) << '\n';
    std::cout << "\nGefundene serielle Geräte:" << (devices.empty() ? " keine" : "") << '\n';
    for (const std::string& device : devices)
        std::cout << "  " << device << '\n';
    return ExitOk;
}

// The identity request on every port; exit status 5 when no controller answered.
int ProbeAll(const std::vector<std::string>& named, bool json)
{
    const std::vector<TPortProbe> probes = ProbePorts(named);
    if (json)
        std::cout << "{\"settings_folder\": " << JsonString(InstallationFolder()) << ", \"ports\": [";
    for (std::size_t i = 0; i < probes.size(); ++i) {
        if (json)
            std::cout << (i > 0 ? ", " : "") << ProbeJson(probes[i]);
        else
            std::cout << ProbeLine(probes[i]) << '\n';
    }
    if (json)
        std::cout << "]}\n";
    if (std::any_of(probes.begin(), probes.end(), [](const TPortProbe& probe) { return probe.Answered(); }))
        return ExitOk;
    std::cerr << "zelctl: Keine Steuerung gefunden.\n";
    return ExitLinkResult(ZELResult::NotReady);
}

int32_t PortArgument(const std::string& text)
{
    const std::optional<int32_t> n = ParseOptionNumber(text);
    if (!n || *n < 1)
        throw EUsage("Die Portnummer muss eine Zahl ab 1 sein, nicht \"" + text + "\".");
    return *n;
}

int LinkPort(int32_t n, const std::string& device)
{
    if (const std::optional<std::string> failure = CreateSettingsFolder(InstallationFolder())) {
        std::cerr << *failure << '\n';
        return ExitCannotCreate;
    }
    const std::string entry = ComPortEntry(n);
    const std::error_code error = ReplaceSymbolicLink(entry, device);
    if (error == std::errc::file_exists) {
        std::cerr << entry << ": kein symbolischer Link, bleibt unverändert\n";
        return ExitCannotCreate;
    }
    if (error) {
        std::cerr << entry << ": " << error.message() << '\n';
        return ExitCannotCreate;
    }
    std::cout << ComPortName(n) << "  " << ComPortDeviceText(n) << "  " << PortStateText(ProbeComPort(n), device)
              << '\n';
    return ExitOk;
}

int UnlinkPort(int32_t n)
{
    const std::string entry = ComPortEntry(n);
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(entry, error))) {
        std::cerr << entry << ": kein Link vorhanden\n";
        return ExitNoInput;
    }
    if (!fs::remove(entry, error)) {
        std::cerr << entry << ": " << error.message() << '\n';
        return ExitCannotCreate;
    }
    std::cout << ComPortName(n) << "  " << ComPortDeviceText(n) << '\n';
    return ExitOk;
}

// The ports COM1..COM9 with their devices and whether they can be opened,
// and the serial devices of the machine; "--probe" asks each for its
// identity; "link" and "unlink" manage the ports/COMn entries of the
// installation folder.
int RunPorts(const std::vector<std::string>& args)
{
    const TArguments arguments(args, {{"--probe", false}, {"--json", false}}, 0,
                               std::numeric_limits<std::size_t>::max());
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.PositionalCount(); ++i)
        positional.push_back(arguments.Positional(i));
    if (arguments.Has("--probe"))
        return ProbeAll(positional, arguments.Has("--json"));
    if (positional.empty())
        return ListPorts(arguments.Has("--json"));
    if (!arguments.Has("--json") && positional[0] == "link" && positional.size() == 3)
        return LinkPort(PortArgument(positional[1]), CheckedDeviceName(positional[2]));
    if (!arguments.Has("--json") && positional[0] == "unlink" && positional.size() == 2)
        return UnlinkPort(PortArgument(positional[1]));
    throw EUsage("Erwartet: ports [--json] | ports --probe [GERÄT...] [--json] | ports link N GERÄT | ports unlink N");
}

} // namespace

const TCommand PortsCommand = {
    "ports", RunPorts, "[--probe [GERÄT...]] [--json] | link N GERÄT | unlink N",
    "serielle Schnittstellen anzeigen, Steuerungen suchen, COMn zuordnen",
    "Ohne Argumente: COM1 bis COM9 mit dem Gerät, zu dem jede führt (der Eintrag\n"
    "ports/COMn im Installationsordner, sonst /dev/ttyS<n-1>), und ob sie sich jetzt\n"
    "öffnen lässt (fehlt, belegt oder keine Berechtigung mit dem Hinweis auf die\n"
    "Gruppe des Geräts); danach die gefundenen seriellen Geräte (/dev/serial/by-id/*,\n"
    "/dev/ttyUSB*, /dev/ttyACM* und die /dev/ttyS*, die sich öffnen lassen).\n"
    "\n"
    "  --probe [GERÄT...]  auf COM1..COM9, den gefundenen Geräten, zu denen keine\n"
    "                 COMn führt, und den genannten GERÄTEN die Kennung abfragen:\n"
    "                 gesendet wird nur die Kennungsanfrage; eine belegte\n"
    "                 Schnittstelle bleibt unberührt; ein Netzwerk-Port wird nur\n"
    "                 abgefragt, wenn er als GERÄT genannt ist\n"
    "  --json         Ausgabe als JSON-Objekt\n"
    "  link N GERÄT   ports/COMN als symbolischen Link auf GERÄT anlegen oder\n"
    "                 ersetzen; GERÄT kann auch ein Netzwerkport sein:\n"
    "                 socket://HOST:PORT (TCP) oder rfc2217://HOST:PORT\n"
    "                 (Telnet mit RFC 2217), etwa ser2net; er wird beim\n"
    "                 Auflisten nicht verbunden\n"
    "  unlink N       ports/COMN entfernen (COMN führt dann zu /dev/ttyS<N-1>)\n"
    "\n"
    "Exit-Status: 0 Erfolg, 5 --probe fand keine Steuerung, 66 kein Link\n"
    "vorhanden, 73 Link kann nicht angelegt werden."};
