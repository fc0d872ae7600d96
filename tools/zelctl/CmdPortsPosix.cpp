#include "tools/zelctl/CmdPorts.h"

#include "document/Settings.h"
#include "link/NetworkName.h"
#include "link/PortProbe.h"
#include "support/Paths.h"
#include "support/SymbolicLink.h"
#include "tools/zelctl/Arguments.h"
#include "tools/zelctl/Commands.h"
#include "tools/zelctl/DeviceName.h"
#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/PortReport.h"
#include "tools/zelsim/SimLinkOwner.h"

#include <filesystem>
#include <iostream>
#include <optional>

namespace fs = std::filesystem;

namespace {

// COM1..COM9, the ports the main window offers: an entry beyond them would
// never be used.
int32_t PortArgument(const std::string& text)
{
    const std::optional<int32_t> n = ParseOptionNumber(text);
    if (!n || *n < 1 || *n > 9)
        throw EUsage("Die Portnummer muss eine Zahl von 1 bis 9 sein, nicht \"" + text + "\".");
    return *n;
}

// The link is followed from wherever a program runs: a relative path is made
// absolute against the current folder. A network port stays as it is.
std::string LinkTarget(const std::string& device)
{
    if (IsNetworkName(device))
        return device;
    return fs::absolute(device).string();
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

// A port a running zelsim serves is left to it (it removes its link when it
// ends): unlinking it would leave a simulator running that no port leads to.
// --force unlinks it all the same; the simulator then leaves the entry alone.
int UnlinkPort(int32_t n, bool force)
{
    const std::string entry = ComPortEntry(n);
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(entry, error))) {
        std::cerr << entry << ": kein Link vorhanden\n";
        return ExitNoInput;
    }
    if (const std::optional<std::string> simulator = SimulatorServing(entry); simulator && !force) {
        std::cerr << entry << ": wird von zelsim bedient (Prozess " << *simulator
                  << "), der den Link am Ende selbst entfernt; --force entfernt ihn jetzt\n";
        return ExitCannotCreate;
    }
    if (!fs::remove(entry, error)) {
        std::cerr << entry << ": " << error.message() << '\n';
        return ExitCannotCreate;
    }
    std::cout << ComPortName(n) << "  " << ComPortDeviceText(n) << '\n';
    return ExitOk;
}

} // namespace

const char* const SettingsFolderHeading = "Einstellungsordner (ZEL9PROG.INI, ports/): ";

// "link" and "unlink" manage the ports/COMn entries of the installation folder.
int RunPortEntries(const std::vector<std::string>& positional, bool json, bool force)
{
    if (!json && !force && positional[0] == "link" && positional.size() == 3)
        return LinkPort(PortArgument(positional[1]), LinkTarget(CheckedDeviceName(positional[2])));
    if (!json && positional[0] == "unlink" && positional.size() == 2)
        return UnlinkPort(PortArgument(positional[1]), force);
    throw EUsage("Erwartet: ports [--json] | ports --probe [GERÄT...] [--json] | ports link N GERÄT | "
                 "ports unlink N [--force]");
}

const TCommand PortsCommand = {
    "ports", RunPorts, "[--probe [GERÄT...]] [--json] | link N GERÄT | unlink N",
    "serielle Schnittstellen anzeigen, Steuerungen suchen, COMn zuordnen",
    "Ohne Argumente: COM1 bis COM9 mit dem Gerät, zu dem jede führt (der Eintrag\n"
    "ports/COMn im Installationsordner, sonst /dev/ttyS<n-1>), und ob sie sich jetzt\n"
    "öffnen lässt (fehlt, belegt oder keine Berechtigung mit dem Hinweis auf die\n"
    "Gruppe des Geräts); danach die gefundenen seriellen Geräte (/dev/serial/by-id/*,\n"
    "/dev/ttyUSB*, /dev/ttyACM* und die /dev/ttyS*, die sich öffnen lassen).\n"
    "\n" ZEL_PORTS_OPTIONS_HELP
    "  link N GERÄT   ports/COMN (N von 1 bis 9) als symbolischen Link auf GERÄT\n"
    "                 anlegen oder ersetzen; ein relativer Pfad gilt ab dem\n"
    "                 aktuellen Ordner und wird absolut gespeichert. GERÄT kann\n"
    "                 auch ein Netzwerkport sein: socket://HOST:PORT (TCP) oder\n"
    "                 rfc2217://HOST:PORT (Telnet mit RFC 2217), etwa ser2net;\n"
    "                 er wird beim Auflisten nicht verbunden\n"
    "  unlink N       ports/COMN entfernen (COMN führt dann zu /dev/ttyS<N-1>);\n"
    "                 bedient ein laufender zelsim den Port, nur mit --force\n"
    "\n"
    "Exit-Status: 0 Erfolg, 5 --probe fand keine Steuerung, 66 kein Link\n"
    "vorhanden, 73 Link kann nicht angelegt oder entfernt werden."};
