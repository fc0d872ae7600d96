#pragma once

#include <string>

// A device named on the command line (--device, ports link): a path as it
// stands, or a network port's name; a name with a scheme that is not a
// well-formed network port raises EUsage naming the forms expected.
const std::string& CheckedDeviceName(const std::string& name);
