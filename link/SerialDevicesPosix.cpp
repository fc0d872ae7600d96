/*
 * POSIX discovery of serial devices: collects the by-id names, the USB and ACM devices and the
 * ttyS devices that open now from the system's device folder, then drops each later name that
 * resolves to a device already seen. DeviceIdentity and IsNetworkDevice resolve links so that
 * names can be compared and network ports recognized.
 */
#include "link/SerialDevices.h"

#include "link/ComPort.h"
#include "link/NetworkName.h"
#include "support/Paths.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// The entries of folder whose names start with prefix ("" takes all);
// ttyUSB2 before ttyUSB10.
std::vector<std::string> Entries(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> found;
    std::error_code error;
    // A missing or unreadable folder sets error and yields no entries instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // rfind at position 0 tests for a prefix; an empty prefix matches every name.
        if (name.rfind(prefix, 0) == 0)
            found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        // Shorter names first, then alphabetical, so numbers with the same prefix sort by value:
        // ttyUSB9 before ttyUSB10.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return found;
}

} // namespace

std::vector<std::string> FoundSerialDevices()
{
    const std::string root = SerialDeviceFolder();
    // by-id names come first, so where one leads to a ttyUSB or ttyACM device, the by-id name is
    // the one kept.
    std::vector<std::string> candidates = Entries(root + "serial/by-id", "");
    for (const char* kind : {"ttyUSB", "ttyACM"})
        for (const std::string& device : Entries(root, kind))
            candidates.push_back(device);
    // ttyS entries are kept only when ProbePortDevice reports Available.
    for (const std::string& device : Entries(root, "ttyS"))
        if (ProbePortDevice(device) == TPortState::Available)
            candidates.push_back(device);

    std::vector<std::string> found;
    std::set<std::string> seen;
    for (const std::string& device : candidates)
        if (seen.insert(DeviceIdentity(device)).second)
            found.push_back(device);
    return found;
}

std::string DeviceIdentity(const std::string& device)
{
    std::error_code error;
    // canonical follows every link and needs the file to exist; a missing device keeps its own
    // name as its identity.
    const fs::path path = fs::canonical(device, error);
    return error ? device : path.string();
}

bool IsNetworkDevice(const std::string& device)
{
    std::error_code error;
    const fs::path target = fs::read_symlink(device, error);
    // A plain device, or a link that cannot be read, is tested by its own name.
    const std::string name = error ? device : target.string();
    return IsNetworkName(name);
}
