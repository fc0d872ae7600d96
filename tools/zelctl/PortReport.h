#pragma once

#include "PortProbe.h"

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

// The start of a port's JSON object: "{", its name ("COMn", null for n 0)
// and device; the caller adds further members and the "}".
std::string PortJsonStart(int32_t n, const std::string& device);
// One port as a JSON object: its name ("COMn", null for a device alone),
// device, and whether it can be opened.
std::string PortJson(int32_t n, const std::string& device, TPortState state);
// The same for a probed port, with the link's result and the controller's
// identity (null when none answered); a port not probed has neither state
// nor result.
std::string ProbeJson(const TPortProbe& probe);
