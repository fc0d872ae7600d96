#include "AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ResolveTarget(const std::string& fileName)
{
    char resolved[PATH_MAX];
    struct stat info {};
    if (lstat(fileName.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && realpath(fileName.c_str(), resolved))
        return resolved;
    return fileName;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

TAtomicWriteResult AtomicWriteFile(const std::string& fileName, const void* data, std::size_t size)
{
    const std::string target = ResolveTarget(fileName);
    // No name, or a directory, can never become the file: report it before
    // anything is written.
    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (target.empty() || (exists && S_ISDIR(existing.st_mode)))
        return TAtomicWriteResult::CouldNotCreate;
    std::string temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return TAtomicWriteResult::CouldNotCreate;

    if (exists) {
        fchmod(fd, existing.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    bool ok = WriteAll(fd, static_cast<const char*>(data), size) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return TAtomicWriteResult::CouldNotWrite;
    }
    return TAtomicWriteResult::Ok;
}
