#pragma once

#include "ComPort.h"
#include "ZELLink.h"

#include <string>

// Who owns a device file.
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

// The program that holds a device, from its UUCP lock file or its flock:
// "minicom (Prozess 1234)"; "" when unknown.
std::string DeviceHolder(const std::string& device);
// Why a device cannot be opened: "fehlt", "belegt ..." or "keine Berechtigung (...)".
std::string OpenFailureText(TPortState state, const std::string& device);

// The line under a failed link's message: the port and its device ("COM1:
// /dev/ttyS0", only the device when one was named instead of a port) and,
// when the port could not be opened or a network port's connection broke, why.
std::string LinkFailureDetail(const TComPort& port, TResultCode code);
