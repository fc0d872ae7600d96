#pragma once

#include <string>

// A device named on the command line (--device, ports link): a path as it
// stands (on Windows "COMn" is the system's COMn, NamedDevice), or a network
// port's name; a name with a scheme that is not a well-formed network port
// raises EUsage naming the forms expected.
std::string CheckedDeviceName(const std::string& name);
