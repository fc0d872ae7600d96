#include "AtomicFile.h"

#include "RegularFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

TFileWrite Failed(TAtomicWriteResult result, int error)
{
    return {result, std::strerror(error)};
}

// Why an existing target must not be replaced, or "" when it may be. The
// folder's permission alone would let the rename replace a read-only file,
// so the target's own is checked (with the identity that opening it would use).
std::string RefusalOf(const std::string& target, const struct stat& existing)
{
    if (S_ISDIR(existing.st_mode))
        return std::strerror(EISDIR);
    if (!S_ISREG(existing.st_mode))
        return NotARegularFileText;
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return std::strerror(errno);
    return {};
}

// The temporary file takes the target's owner, group and permissions, or
// those of a new file. A user may not give a file away: it stays his, with
// the target's group where he belongs to it.
void TakeAttributes(int fd, const struct stat* existing)
{
    if (existing) {
        if (fchown(fd, existing->st_uid, existing->st_gid) != 0)
            static_cast<void>(fchown(fd, static_cast<uid_t>(-1), existing->st_gid));
        fchmod(fd, existing->st_mode & 07777);
        return;
    }
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}

// Writes the bytes into a new temporary file beside target, flushed to disk
// and closed; it takes the attributes of existing, or those of a new file.
// Returns the system's error number (0 on success) with temp holding the
// temporary file's name; a failed write leaves no temporary file.
TFileWrite WriteTemporary(const std::string& target, const void* data, std::size_t size,
                          const struct stat* existing, std::string& temp)
{
    temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return Failed(TAtomicWriteResult::CouldNotCreate, errno);
    TakeAttributes(fd, existing);
    bool ok = WriteAll(fd, static_cast<const char*>(data), size) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        return Failed(TAtomicWriteResult::CouldNotWrite, error);
    }
    return {TAtomicWriteResult::Ok, {}};
}

// Gives the temporary file the target's name unless that name is taken
// (EEXIST). A hard link needs no extra system call, but some file systems
// (FAT on a memory stick) have none: there a rename that never replaces does.
int PlaceWithoutReplacing(const std::string& temp, const std::string& target)
{
    if (link(temp.c_str(), target.c_str()) == 0) {
        unlink(temp.c_str());
        return 0;
    }
    int error = errno;
#ifdef RENAME_NOREPLACE
    if (error == EPERM || error == EOPNOTSUPP)
        error = renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
#endif
    if (error != 0)
        unlink(temp.c_str());
    return error;
}

} // namespace

TFileWrite AtomicWriteFile(const std::string& fileName, const void* data, std::size_t size)
{
    const std::string target = ResolveTarget(fileName);
    if (target.empty())
        return Failed(TAtomicWriteResult::CouldNotCreate, ENOENT);
    // A target that must stay is reported before anything is written.
    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (std::string refusal = RefusalOf(target, existing); !refusal.empty())
            return {TAtomicWriteResult::CouldNotCreate, refusal};
    }
    std::string temp;
    if (TFileWrite written = WriteTemporary(target, data, size, exists ? &existing : nullptr, temp);
        written.Result != TAtomicWriteResult::Ok)
        return written;
    if (rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return Failed(TAtomicWriteResult::CouldNotWrite, error);
    }
    return {TAtomicWriteResult::Ok, {}};
}

TFileWrite AtomicCreateFile(const std::string& fileName, const void* data, std::size_t size)
{
    // Anything at the name, even a dangling link, keeps it.
    struct stat existing {};
    if (lstat(fileName.c_str(), &existing) == 0)
        return {TAtomicWriteResult::CouldNotCreate, FileExistsText};
    std::string temp;
    if (TFileWrite written = WriteTemporary(fileName, data, size, nullptr, temp);
        written.Result != TAtomicWriteResult::Ok)
        return written;
    const int error = PlaceWithoutReplacing(temp, fileName);
    if (error == EEXIST)
        return {TAtomicWriteResult::CouldNotCreate, FileExistsText};
    if (error != 0)
        return Failed(TAtomicWriteResult::CouldNotWrite, error);
    return {TAtomicWriteResult::Ok, {}};
}
