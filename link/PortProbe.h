#pragma once

#include "link/ZELLink.h"

#include <string>
#include <vector>

// What the identity request on one device found.
struct TProbeResult {
    TPortState State = TPortState::Available; // whether the device could be opened
    TResultCode Code = ZELResult::Ok;         // of the link: opening, then the identity request
    TIdentityBlock Identity {};               // valid when Answered
    bool Answered() const { return State == TPortState::Available && Code == ZELResult::Ok; }
};

// Opens the device as every controller command does, sends the identity
// request, the only byte written, and closes it again. A device that cannot
// be opened (missing, held by another program, not permitted) is left alone.
TProbeResult ProbeDevice(const std::string& device);

// ProbeDevice on each device, all at once (each waits mostly for its
// time-out), a device named twice once; the results in the order of devices.
std::vector<TProbeResult> ProbeDevices(const std::vector<std::string>& devices);

// One port that ProbePorts looked at.
struct TPortProbe {
    int32_t Number = 0;   // n of COMn, 0 for a device that no COMn leads to
    std::string Device;   // what was opened
    bool Probed = true;   // false for a network port that was not named
    TProbeResult Result;  // when probed
    bool Answered() const { return Probed && Result.Answered(); }
};

// COM1..COM9, the serial devices found that none of them leads to, then the
// devices named, all probed at once (ProbeDevices). A COMn that leads to a network port is
// listed but not probed: a network port is reached only when it is named.
std::vector<TPortProbe> ProbePorts(const std::vector<std::string>& named);
