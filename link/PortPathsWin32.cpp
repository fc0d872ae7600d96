#include "link/PortPaths.h"

// The device namespace form reaches COM10 and above too.
std::string DefaultDevice(int32_t n)
{
    return "\\\\.\\COM" + std::to_string(n);
}

// COMn is the system's COMn: there are no links to follow.
std::string ComPortDevice(int32_t n)
{
    return DefaultDevice(n);
}

std::string ComPortTarget(int32_t n)
{
    return DefaultDevice(n);
}

std::string DeviceTarget(const std::string& device)
{
    return device;
}

std::string NamedDevice(const std::string& name)
{
    const std::optional<int32_t> n = ComPortNumberOf(name);
    return n ? DefaultDevice(*n) : name;
}
