#pragma once

#include "tools/zelsim/SimLinkOwner.h"

#include <string>

// A symbolic link to the simulator's device (ports/COMn or --link PATH),
// removed again when the simulator ends, unless someone else has replaced it.
// A link that was there is replaced only when it is a simulator's of ours (the
// one a simulator that ended without cleaning up recorded, or one into
// /dev/pts/ that leads nowhere any more); any other one only with force, and
// then it is put back at the end.
class TSimDeviceLink {
public:
    // Raises Exception with a German message naming name and the link's
    // target when it is not ours, TSimLinkOwner's when a live simulator
    // serves path, EOSError when the link cannot be made.
    TSimDeviceLink(std::string path, const std::string& target, const std::string& name, bool force);
    ~TSimDeviceLink();
    TSimDeviceLink(const TSimDeviceLink&) = delete;
    TSimDeviceLink& operator=(const TSimDeviceLink&) = delete;

    void Retarget(const std::string& target);

private:
    // The link to put back at the end for the link found at path ("" for none).
    std::string Restore(const std::string& name, bool force) const;

    std::string FPath;
    TSimLinkOwner FOwner;
    std::string FRestore;
    std::string FTarget;
};
