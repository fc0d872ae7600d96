#pragma once

// POSIX only: file access as another user, and a limit on file sizes.

#include <csignal>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>

// File access as the unprivileged user "nobody" for the lifetime of the
// object. Tests run as root, whom permission bits do not stop; switching the
// file-system identity makes read-only files and folders behave as they do
// for a user. Without root the switch fails harmlessly and the bits apply anyway.
class TUnprivilegedFileAccess {
public:
    TUnprivilegedFileAccess() : FOldGid(setfsgid(65534)), FOldUid(setfsuid(65534)) {}
    TUnprivilegedFileAccess(const TUnprivilegedFileAccess&) = delete;
    TUnprivilegedFileAccess& operator=(const TUnprivilegedFileAccess&) = delete;
    ~TUnprivilegedFileAccess()
    {
        setfsuid(static_cast<uid_t>(FOldUid));
        setfsgid(static_cast<gid_t>(FOldGid));
    }

private:
    int FOldGid;
    int FOldUid;
};

// Limits the size of files this process writes, so that a write fails part
// way (EFBIG) as on a full disk. The signal that would end the process is
// ignored meanwhile.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = FOld;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld {};
    void (*FOldHandler)(int) = nullptr;
};
