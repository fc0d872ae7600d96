#pragma once

#include "SimLinkOwner.h"

#include <string>

// A symbolic link to the simulator's device (ports/COMn or --link PATH),
// removed again when the simulator ends, unless someone else has replaced it.
class TSimDeviceLink {
public:
    // Replaces an existing symbolic link at path unless a live simulator
    // serves it (raising TSimLinkOwner's message, which names name); raises
    // EOSError when path is taken by anything else or cannot be made.
    TSimDeviceLink(std::string path, const std::string& target, const std::string& name);
    ~TSimDeviceLink();
    TSimDeviceLink(const TSimDeviceLink&) = delete;
    TSimDeviceLink& operator=(const TSimDeviceLink&) = delete;

    void Retarget(const std::string& target);

private:
    std::string FPath;
    TSimLinkOwner FOwner;
    std::string FTarget;
};
