#pragma once

#include <string>

// Marks a link path as served by this simulator for as long as it runs: the
// file "<path>.zelsim" beside it holds our process id under an flock, which
// the system drops however the process ends, so a simulator that was killed
// leaves nothing that counts.
class TSimLinkOwner {
public:
    // Makes the folder of path when missing. Raises Exception with a German
    // message naming name when a live simulator serves path, EOSError when
    // the file cannot be made.
    TSimLinkOwner(const std::string& path, const std::string& name);
    ~TSimLinkOwner(); // removes the file
    TSimLinkOwner(const TSimLinkOwner&) = delete;
    TSimLinkOwner& operator=(const TSimLinkOwner&) = delete;

private:
    std::string FFile;
    int FFd = -1;
};
