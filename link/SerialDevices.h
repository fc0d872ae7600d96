#pragma once

#include <string>
#include <vector>

// The serial devices of this machine. On POSIX (in SerialDeviceFolder): the
// names under /dev/serial/by-id/, then /dev/ttyUSB*, /dev/ttyACM* and those
// /dev/ttyS* that can be opened now (most of them have no hardware behind
// them); a device that an earlier name already leads to is not repeated. On
// Windows: the COM ports the system has, as \\.\COMn, by number.
std::vector<std::string> FoundSerialDevices();

// The devices found that none of COM1..COM9 leads to.
std::vector<std::string> UnassignedSerialDevices();

// What tells two names of one device apart: the file a path finally leads to
// on POSIX; on Windows, where a COM port has one name, the name itself.
std::string DeviceIdentity(const std::string& device);

// True when the device, or the link it is, names a network port
// ("socket://...", "rfc2217://..."): such a port is reached only when asked for.
bool IsNetworkDevice(const std::string& device);
