#pragma once

#include "link/PortProbe.h"
#include "tools/zelctl/Json.h"

#include <cstdint>
#include <string>

// "ports/COM1 -> /dev/ttyUSB0", or the default device of COMn.
std::string ComPortDeviceText(int32_t n);

// Why a port can or cannot be opened: "verfügbar", "fehlt", "belegt von ...".
std::string PortStateText(TPortState state, const std::string& device);

// One line of "ports --probe": the port (or the device alone) and what the
// identity request found: the controller's type text and state, no answer,
// or why the port was not probed.
std::string ProbeLine(const TPortProbe& probe);

// One port as a JSON object: its name ("COMn", null for a device alone), the
// device opened, where it leads ("target": the ports/COMn link's target, or
// the path a device's links resolve to), whether it can be opened ("state"
// as a stable name, "state_text" as shown) and "probed" false.
TJson PortJson(int32_t n, const std::string& device, TPortState state);
// The same for a port of "ports --probe": "probed" true only where the
// identity request was sent, then with the link's result and the
// controller's identity (null when none answered); a network port not named
// has no state.
TJson ProbeJson(const TPortProbe& probe);
