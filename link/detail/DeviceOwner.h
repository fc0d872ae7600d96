#pragma once

#include <string>

// Who owns a device file (POSIX).
struct TDeviceOwner {
    std::string User;
    std::string Group;
    bool UsersOwnGroup = false; // the group is the primary group of the user running us
};
// Empty names when the device cannot be examined.
TDeviceOwner DeviceOwner(const std::string& device);
// What a user who may not open a device can do: join its group where that is
// a group for serial devices, otherwise only who owns the device.
std::string AccessAdvice(const TDeviceOwner& owner);
