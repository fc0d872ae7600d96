#pragma once

#include <optional>
#include <string>

// Marks a link path as served by this simulator for as long as it runs: the
// file "<path>.zelsim" beside it holds, under a lock that the system drops
// however the process ends, our process id, the target we linked and the link
// to put back at the end (none when empty). A simulator that was killed
// leaves its record behind unlocked, so the next one knows the link as ours.
class TSimLinkOwner {
public:
    // Makes the folder of path when missing and reads the record a former
    // simulator left. Raises Exception with a German message naming name when
    // a live simulator serves path, EOSError when the file cannot be made.
    TSimLinkOwner(const std::string& path, const std::string& name);
    ~TSimLinkOwner(); // removes the file once it holds our record
    TSimLinkOwner(const TSimLinkOwner&) = delete;
    TSimLinkOwner& operator=(const TSimLinkOwner&) = delete;

    // What the former simulator recorded (empty when none did).
    const std::string& FormerTarget() const;
    const std::string& FormerRestore() const;
    // Records our target and the link to put back; raises EOSError.
    void Record(const std::string& target, const std::string& restore);

private:
    std::string FFile;
    int FFd = -1;
    std::string FFormerTarget;
    std::string FFormerRestore;
    bool FRecorded = false;
};

// The process id of a live simulator that serves path, or nothing. Only
// looks: it never takes the lock, so a simulator starting meanwhile is not
// disturbed.
std::optional<std::string> SimulatorServing(const std::string& path);
