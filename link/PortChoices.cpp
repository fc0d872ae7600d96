/*
 * Builds the port selection list: each of COM1..COM9 that can be opened now, then each unassigned
 * serial device that opens now, all offered under one chosen free COM number.
 */
#include "link/PortChoices.h"

#include "link/ComPort.h"
#include "link/SerialDevices.h"

namespace {

constexpr int32_t LastComPort = 9;

} // namespace

std::vector<TPortChoice> PortChoices(int32_t portInUse)
{
    std::vector<TPortChoice> choices;
    int32_t free = 0;
    for (int32_t n = 1; n <= LastComPort; ++n) {
        if (ComPortExists(n))
            choices.push_back({n, ComPortDevice(n), false});
        else if (free == 0 || n == portInUse)
            free = n;
    }
    if (free == 0)
        return choices;
    for (const std::string& device : UnassignedSerialDevices())
        if (ProbePortDevice(device) == TPortState::Available)
            choices.push_back({free, device, true});
    return choices;
}
