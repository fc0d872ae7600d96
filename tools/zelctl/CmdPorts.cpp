#include "Arguments.h"
#include "Commands.h"
#include "ComPort.h"
#include "DeviceName.h"
#include "ExitCodes.h"
#include "NetworkName.h"
#include "PortFailure.h"
#include "Settings.h"
#include "SymbolicLink.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr int32_t LastListedPort = 9;

// A network port is not connected to just to list it.
std::string StateText(TPortState state, const std::string& device)
{
    if (IsNetworkName(device))
        return "Netzwerkport, nicht geprüft";
    return state == TPortState::Available ? "verfügbar" : OpenFailureText(state, device);
}

// "ports/COM1 -> /dev/ttyUSB0" or the default device.
std::string DeviceText(int32_t n)
{
    const std::string entry = ComPortEntry(n);
    std::error_code error;
    const fs::path target = fs::read_symlink(entry, error);
    return error ? ComPortDevice(n) : entry + " -> " + target.string();
}

std::vector<std::string> SerialDevices()
{
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/dev/serial/by-id", error))
        found.push_back(entry.path().string());
    std::vector<std::string> ttys;
    for (const auto& entry : fs::directory_iterator("/dev", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("ttyUSB", 0) == 0 || name.rfind("ttyACM", 0) == 0)
            ttys.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    std::sort(ttys.begin(), ttys.end());
    found.insert(found.end(), ttys.begin(), ttys.end());
    return found;
}

int ListPorts()
{
    for (int32_t n = 1; n <= LastListedPort; ++n)
        std::cout << ComPortName(n) << "  " << DeviceText(n) << "  " << StateText(ProbeComPort(n), ComPortDevice(n))
                  << '\n';
    const std::vector<std::string> devices = SerialDevices();
    std::cout << "\nGefundene serielle Geräte:" << (devices.empty() ? " keine" : "") << '\n';
    for (const std::string& device : devices)
        std::cout << "  " << device << '\n';
    return ExitOk;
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
    std::cout << ComPortName(n) << "  " << DeviceText(n) << "  " << StateText(ProbeComPort(n), device) << '\n';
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
    std::cout << ComPortName(n) << "  " << DeviceText(n) << '\n';
    return ExitOk;
}

// The ports COM1..COM9 with their devices and whether they can be opened,
// and the serial devices of the machine; "link" and "unlink" manage the
// ports/COMn entries of the installation folder.
int RunPorts(const std::vector<std::string>& args)
{
    const TArguments arguments(args, {}, 0, 3);
    if (arguments.PositionalCount() == 0)
        return ListPorts();
    const std::string& action = arguments.Positional(0);
    if (action == "link" && arguments.PositionalCount() == 3)
        return LinkPort(PortArgument(arguments.Positional(1)), CheckedDeviceName(arguments.Positional(2)));
    if (action == "unlink" && arguments.PositionalCount() == 2)
        return UnlinkPort(PortArgument(arguments.Positional(1)));
    throw EUsage("Erwartet: ports | ports link N GERÄT | ports unlink N");
}

} // namespace

const TCommand PortsCommand = {
    "ports", RunPorts, "[link N GERÄT | unlink N]", "serielle Schnittstellen COM1..COM9 anzeigen und zuordnen",
    "Ohne Argumente: COM1 bis COM9 mit dem Gerät, zu dem jede führt (der Eintrag\n"
    "ports/COMn im Installationsordner, sonst /dev/ttyS<n-1>), und ob sie sich jetzt\n"
    "öffnen lässt (fehlt, belegt oder keine Berechtigung mit dem Hinweis auf die\n"
    "Gruppe des Geräts); danach die gefundenen seriellen Geräte (/dev/serial/by-id/*,\n"
    "/dev/ttyUSB*, /dev/ttyACM*).\n"
    "\n"
    "  link N GERÄT   ports/COMN als symbolischen Link auf GERÄT anlegen oder\n"
    "                 ersetzen; GERÄT kann auch ein Netzwerkport sein:\n"
    "                 socket://HOST:PORT (TCP) oder rfc2217://HOST:PORT\n"
    "                 (Telnet mit RFC 2217), etwa ser2net; er wird beim\n"
    "                 Auflisten nicht verbunden\n"
    "  unlink N       ports/COMN entfernen (COMN führt dann zu /dev/ttyS<N-1>)\n"
    "\n"
    "Exit-Status: 0 Erfolg, 66 kein Link vorhanden, 73 Link kann nicht angelegt\n"
    "werden."};
