#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The names of the ports: "COMn" and its device. On POSIX that is the entry
// in the installation's ports folder, a symbolic link to the device that
// serves as COMn; on Windows COMn is the system's own (DefaultDevice).

// "COM" followed by n in decimal.
std::string ComPortName(int32_t n);
// n of a name "COMn" in any case (n from 1, decimal, no leading zeros, at
// most nine digits); nullopt for any other name.
std::optional<int32_t> ComPortNumberOf(const std::string& name);
// InstallationFolder() + "ports/".
std::string PortsFolder();
// PortsFolder() + ComPortName(n), whether it exists or not.
std::string ComPortEntry(int32_t n);
// The device of COMn: ComPortEntry(n) when that entry exists, otherwise
// DefaultDevice(n). An entry that links to a network port's name
// ("rfc2217://HOST:PORT") gives that name. Always DefaultDevice(n) on Windows.
std::string ComPortDevice(int32_t n);
// The device that COMn leads to, as the user knows it: the target of its
// ports/COMn link, else the system's own device.
std::string ComPortTarget(int32_t n);
// Where a device name leads: the final target of its chain of symbolic
// links (made absolute, whether it exists or not), else the name as it
// stands; every name on Windows and every network port's name as it stands.
std::string DeviceTarget(const std::string& device);
// The system's own device for COMn (/dev/ttyS<n-1> on POSIX, \\.\COMn on
// Windows).
std::string DefaultDevice(int32_t n);
// The device a name given by the user stands for: on Windows a name "COMn"
// (ComPortNumberOf) is the system's COMn (\\.\COMn); any other name, and
// every name on POSIX, as it stands.
std::string NamedDevice(const std::string& name);
