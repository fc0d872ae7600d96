#include "link/PortFailure.h"

// Windows names neither the program that holds a COM port nor a group a user
// could join to reach one: "belegt" and "keine Berechtigung" are all there is
// to say.
std::string DeviceHolder(const std::string& /*device*/)
{
    return std::string();
}

std::string DeviceAccessAdvice(const std::string& /*device*/)
{
    return std::string();
}
