/*
 * POSIX resolution of port names: a COMn entry in the ports folder is a symbolic link that picks
 * the device, with /dev/ttyS<n-1> used when the entry is absent. Link targets that are network
 * names are passed on unchanged, and DeviceTarget follows a chain of links to show where a name
 * finally leads.
 */
#include "link/PortPaths.h"

#include "link/NetworkName.h"

#include <filesystem>
#include <system_error>

std::string DefaultDevice(int32_t n)
{
    // Widened to 64 bits so n - 1 cannot overflow at the smallest int32_t; COM1 gives /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(static_cast<int64_t>(n) - 1);
}

std::string ComPortDevice(int32_t n)
{
    const std::string entry = ComPortEntry(n);
    std::error_code error;
    // symlink_status looks at the entry itself, so a dangling link still counts as present.
    if (!std::filesystem::exists(std::filesystem::symlink_status(entry, error)))
        return DefaultDevice(n);
    const std::string target = std::filesystem::read_symlink(entry, error).string();
    // A link to a network name gives that name, since opening the entry path would not reach it;
    // any other entry, including a plain file, is returned as the entry path.
    return !error && IsNetworkName(target) ? target : entry;
}

std::string ComPortTarget(int32_t n)
{
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(ComPortEntry(n), error);
    // Without a readable link (no entry, or an entry that is no link) this falls back to
    // ComPortDevice.
    return error ? ComPortDevice(n) : target.string();
}

// A loop of links ends after as many steps as the system would follow.
std::string DeviceTarget(const std::string& device)
{
    if (IsNetworkName(device))
        return device;
    std::filesystem::path path = device;
    std::error_code error;
    int steps = 0;
    // An error from is_symlink, such as a missing path, counts as no link and ends the loop.
    for (; steps < 40 && std::filesystem::is_symlink(path, error); ++steps) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error)
            break;
        // A relative target is taken from the link's folder: ports/COM1 linking to pts/3 becomes
        // ports/pts/3.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    // A name that is no link is returned exactly as given, not made absolute.
    if (steps == 0)
        return device;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // lexically_normal removes "." and ".." without touching the file system, so a missing target
    // still gets a tidy path.
    return (error ? path : absolute).lexically_normal().string();
}

std::string NamedDevice(const std::string& name)
{
    return name;
}
