#include "PortFailure.h"

// Windows names no program that holds a COM port, and a port is not given to
// groups of users: "belegt" and "keine Berechtigung" are all there is to say.
std::string DeviceHolder(const std::string& /*device*/)
{
    return std::string();
}

std::string DeviceAccessAdvice(const std::string& /*device*/)
{
    return std::string();
}
