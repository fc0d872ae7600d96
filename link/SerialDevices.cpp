/*
 * Lists the found serial devices that no COM1..COM9 leads to, comparing by DeviceIdentity so that
 * different names of one device match.
 */
#include "link/SerialDevices.h"

#include "link/ComPort.h"

#include <algorithm>
#include <set>

namespace {

constexpr int32_t LastComPort = 9;

} // namespace

std::vector<std::string> UnassignedSerialDevices()
{
    std::set<std::string> assigned;
    for (int32_t n = 1; n <= LastComPort; ++n)
        assigned.insert(DeviceIdentity(ComPortDevice(n)));
    std::vector<std::string> devices = FoundSerialDevices();
    devices.erase(std::remove_if(devices.begin(), devices.end(),
                                 [&assigned](const std::string& device) {
                                     return assigned.count(DeviceIdentity(device));
                                 }),
                  devices.end());
    return devices;
}
