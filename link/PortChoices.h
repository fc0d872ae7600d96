#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One entry of the port selection: a COM port that can be opened now, or a
// serial device found on the system that choosing makes a COM port.
struct TPortChoice {
    int32_t Number;     // n of COMn
    std::string Device; // what is opened: ComPortDevice(n), or the device found
    bool LinksDevice;   // choosing it makes ports/COMn a link to Device
};

// COM1..COM9 that can be opened now (ComPortExists), then each serial device
// that none of them leads to and that can be opened now, offered as the
// port in use when that cannot be opened now, else as the first of COM1..COM9
// that cannot. With all nine ports open to use, no device is offered.
std::vector<TPortChoice> PortChoices(int32_t portInUse);
