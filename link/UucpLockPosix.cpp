#include "link/detail/UucpLock.h"

#include "support/Paths.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace UucpLock {
namespace {

// The distinct lock folders of this system, with a trailing "/".
std::vector<std::string> LockFolders()
{
    std::vector<std::string> folders;
    std::vector<std::filesystem::path> seen;
    for (const char* candidate : {"/run/lock", "/var/lock"}) {
        std::error_code error;
        const auto real = std::filesystem::canonical(candidate, error);
        if (error || std::find(seen.begin(), seen.end(), real) != seen.end())
            continue;
        seen.push_back(real);
        folders.push_back(real.string() + "/");
    }
    return folders;
}

// A lock file holds a few bytes. Only so many are read, and without waiting,
// so that a lock file that never ends (a link to a device, a FIFO) cannot
// stall or exhaust us.
constexpr std::size_t LockFileReadLimit = 128;

pid_t LockOwner(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[LockFileReadLimit];
    const ssize_t length = read(fd, text, sizeof text);
    close(fd);
    return LockOwnerOf(std::string(text, static_cast<std::size_t>(std::max<ssize_t>(length, 0))));
}

bool ProcessAlive(pid_t pid)
{
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

// True when the file exists and is unreadable or names a live process.
bool HeldByLiveProcess(const std::string& path)
{
    if (access(path.c_str(), F_OK) != 0)
        return false;
    if (access(path.c_str(), R_OK) != 0)
        return true;
    return ProcessAlive(LockOwner(path));
}

// Creates path holding our process id; false if it already exists or the
// folder refuses it.
bool CreateLockFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
    const bool written = write(fd, text, length) == length;
    close(fd);
    if (!written)
        unlink(path.c_str());
    return written;
}

} // namespace

pid_t LockOwnerOf(const std::string& contents)
{
    long pid = 0;
    std::istringstream stream(contents);
    if (stream >> pid)
        return pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
    if (contents.size() == sizeof(int)) {
        int binary = 0;
        contents.copy(reinterpret_cast<char*>(&binary), sizeof binary);
        return binary > 0 ? binary : 0;
    }
    return 0;
}

std::string LockFileName(const std::string& device)
{
    std::error_code error;
    const auto real = std::filesystem::canonical(device, error);
    return "LCK.." + ExtractFileName(error ? device : real.string());
}

bool Acquire(const std::string& device, std::string& lockFile)
{
    lockFile.clear();
    const std::string name = LockFileName(device);
    const std::vector<std::string> folders = LockFolders();
    for (const std::string& folder : folders)
        if (HeldByLiveProcess(folder + name))
            return false;
    for (const std::string& folder : folders) {
        const std::string path = folder + name;
        if (!HeldByLiveProcess(path))
            unlink(path.c_str()); // a stale one
        if (CreateLockFile(path)) {
            lockFile = path;
            return true;
        }
        if (HeldByLiveProcess(path))
            return false; // another program was quicker
    }
    return true;
}

pid_t Holder(const std::string& device)
{
    for (const std::string& folder : LockFolders()) {
        const pid_t pid = LockOwner(folder + LockFileName(device));
        if (ProcessAlive(pid))
            return pid;
    }
    return 0;
}

void Release(const std::string& lockFile)
{
    if (!lockFile.empty() && LockOwner(lockFile) == getpid())
        unlink(lockFile.c_str());
}

} // namespace UucpLock
