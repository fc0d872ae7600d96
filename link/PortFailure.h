#pragma once

#include "link/ComPort.h"
#include "link/ZELLink.h"

#include <string>

// The program that holds a device, where the system tells: "minicom (Prozess
// 1234)" from its UUCP lock file or its flock; "" when unknown (always on
// Windows, which names no holder of a COM port).
std::string DeviceHolder(const std::string& device);
// What a user who may not open a device can do: join its group where that is
// a group for serial devices, otherwise only who owns the device; "" where
// the system tells nothing of the kind (Windows).
std::string DeviceAccessAdvice(const std::string& device);
// Why a device cannot be opened: "fehlt", "keine serielle Schnittstelle",
// "belegt ..." or "keine Berechtigung ...".
std::string OpenFailureText(TPortState state, const std::string& device);

// The line under a failed link's message: the port or the device named, and
// where it led when the link was opened ("COM1 -> /dev/pts/3", only the
// device when one was named instead of a port and is no link) and, when the
// port could not be opened or a network port's connection broke, why.
std::string LinkFailureDetail(const TComPort& port, TResultCode code);
