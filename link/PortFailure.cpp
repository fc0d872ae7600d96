/*
 * Turns a port's open state and failure reason into the German text shown under a failed link's
 * message; the holder and the access advice come from the platform's DeviceHolder and
 * DeviceAccessAdvice.
 */
#include "link/PortFailure.h"

std::string OpenFailureText(TPortState state, const std::string& device)
{
    switch (state) {
    // Available is no failure and falls through to the empty text, as does any value outside the
    // enum.
    case TPortState::Available:
        break;
    case TPortState::Missing:
        return "fehlt";
    case TPortState::NotSerial:
        return "keine serielle Schnittstelle";
    case TPortState::InUse: {
        const std::string holder = DeviceHolder(device);
        return holder.empty() ? "belegt" : "belegt von " + holder;
    }
    case TPortState::NoPermission: {
        const std::string advice = DeviceAccessAdvice(device);
        return advice.empty() ? "keine Berechtigung" : "keine Berechtigung (" + advice + ")";
    }
    }
    return std::string();
}

std::string LinkFailureDetail(const TComPort& port, TResultCode code)
{
    const TOpenedDevice opened = port.OpenedDevice();
    // The name alone when it is its own target, as for a device named directly; otherwise for
    // example "COM1 -> /dev/pts/3".
    std::string line = opened.Name == opened.Target ? opened.Name : opened.Name + " -> " + opened.Target;
    // A backend's own reason wins over the open state; the open state is consulted only for
    // OpenFailed and only when it records an actual failure.
    if (!port.LastFailureReason().empty())
        line += " – " + port.LastFailureReason();
    else if (code == ZELResult::OpenFailed && port.LastOpenState() != TPortState::Available)
        line += " – " + OpenFailureText(port.LastOpenState(), opened.Device);
    return line;
}
