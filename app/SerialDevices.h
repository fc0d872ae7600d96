#pragma once

#include <string>
#include <vector>

// The serial devices of this machine (in SerialDeviceFolder): the names under
// /dev/serial/by-id/, then /dev/ttyUSB*, /dev/ttyACM* and those /dev/ttyS*
// that can be opened now (most of them have no hardware behind them). A
// device that an earlier name already leads to is not repeated.
std::vector<std::string> FoundSerialDevices();

// The devices found that none of COM1..COM9 leads to.
std::vector<std::string> UnassignedSerialDevices();

// True when the device, or the link it is, names a network port
// ("socket://...", "rfc2217://..."): such a port is reached only when asked for.
bool IsNetworkDevice(const std::string& device);
