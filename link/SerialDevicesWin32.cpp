#include "link/SerialDevices.h"

#include "link/NetworkName.h"
#include "link/PortPaths.h"
#include "support/Utf16.h"

#include <set>

#include <windows.h>

namespace {

// The port names in the system's map of serial devices, values such as
// "\Device\Serial0" = "COM1"; none when the map cannot be read.
std::vector<std::string> SerialCommNames()
{
    HKEY key {};
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return {};
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
        wchar_t value[256];
        DWORD valueLength = 256;
        wchar_t data[64] {};
        DWORD dataSize = sizeof(data) - sizeof(wchar_t); // room for the end a value may lack
        DWORD type = 0;
        const LONG result =
            RegEnumValueW(key, index, value, &valueLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result == ERROR_SUCCESS && type == REG_SZ)
            names.push_back(Utf8(data));
    }
    RegCloseKey(key);
    return names;
}

} // namespace

std::vector<std::string> FoundSerialDevices()
{
    std::set<int32_t> numbers;
    for (const std::string& name : SerialCommNames())
        if (const std::optional<int32_t> n = ComPortNumberOf(name))
            numbers.insert(*n);
    std::vector<std::string> devices;
    for (const int32_t n : numbers)
        devices.push_back(DefaultDevice(n));
    return devices;
}

std::string DeviceIdentity(const std::string& device)
{
    return device;
}

// No links on Windows: only the name itself can be a network port's.
bool IsNetworkDevice(const std::string& device)
{
    return IsNetworkName(device);
}
