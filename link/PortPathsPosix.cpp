#include "PortPaths.h"

#include "NetworkName.h"

#include <filesystem>
#include <system_error>

std::string ComPortDevice(int32_t n)
{
    const std::string entry = ComPortEntry(n);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(entry, error)))
        return DefaultDevice(n);
    const std::string target = std::filesystem::read_symlink(entry, error).string();
    return !error && IsNetworkName(target) ? target : entry;
}

std::string ComPortTarget(int32_t n)
{
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(ComPortEntry(n), error);
    return error ? ComPortDevice(n) : target.string();
}

std::string NamedDevice(const std::string& name)
{
    return name;
}
