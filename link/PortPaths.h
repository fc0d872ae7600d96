#pragma once

#include <cstdint>
#include <string>

// The names of the ports: "COMn" and its entry in the installation's ports
// folder, a symbolic link to the device that serves as COMn.

// "COM" followed by n in decimal.
std::string ComPortName(int32_t n);
// InstallationFolder() + "ports/".
std::string PortsFolder();
// PortsFolder() + ComPortName(n), whether it exists or not.
std::string ComPortEntry(int32_t n);
// The device of COMn: ComPortEntry(n) when that entry exists, otherwise
// DefaultDevice(n). An entry that links to a network port's name
// ("rfc2217://HOST:PORT") gives that name.
std::string ComPortDevice(int32_t n);
// The device that COMn leads to, as the user knows it: the target of its
// ports/COMn link, else the system's own device.
std::string ComPortTarget(int32_t n);
// The system's own device for COMn (/dev/ttyS<n-1> on POSIX); the platform's
// serial port file defines it.
std::string DefaultDevice(int32_t n);
