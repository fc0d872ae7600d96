#include "support/AtomicFile.h"

#include "support/Paths.h"
#include "support/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// The kernel's rule for links in shared folders (fs.protected_symlinks),
// applied here as well so that it holds where the system leaves it off: in a
// folder that everyone may write to and whose sticky bit keeps each entry its
// owner's, a link is followed only when it is the caller's or the folder
// owner's. Anyone else may have planted it to make the caller replace a file
// elsewhere.
bool MayFollowLink(const std::string& link, const struct stat& linkInfo)
{
    if (linkInfo.st_uid == geteuid())
        return true;
    const std::string folder = ExtractFilePath(link);
    struct stat info {};
    if (stat(folder.empty() ? "." : folder.c_str(), &info) != 0)
        return false;
    const bool shared = (info.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || info.st_uid == linkInfo.st_uid;
}

// Room for size bytes before the content changes, so that a full disk or a
// size limit fails while the old content is still whole. A file system that
// cannot reserve space is written without.
int Reserve(int fd, std::size_t size, off_t oldSize)
{
    if (static_cast<off_t>(size) <= oldSize)
        return 0;
    const int error = posix_fallocate(fd, 0, static_cast<off_t>(size));
    if (error == 0 || error == EOPNOTSUPP || error == EINVAL)
        return 0;
    static_cast<void>(ftruncate(fd, oldSize));
    return error;
}

TFileWrite OverwriteOpenFile(int fd, const void* data, std::size_t size)
{
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return Failed(TAtomicWriteResult::CouldNotWrite, errno);
    if (!S_ISREG(info.st_mode))
        return {TAtomicWriteResult::CouldNotCreate, NotARegularFileText};
    if (const int error = Reserve(fd, size, info.st_size))
        return Failed(TAtomicWriteResult::CouldNotWrite, error);
    if (lseek(fd, 0, SEEK_SET) != 0 || !WriteAll(fd, static_cast<const char*>(data), size) ||
        ftruncate(fd, static_cast<off_t>(size)) != 0 || fsync(fd) != 0)
        return Failed(TAtomicWriteResult::CouldNotWrite, errno);
    return {TAtomicWriteResult::Ok, {}};
}

// Replacing a link means replacing the file it leads to, in place: the link
// stays a link and the file keeps its owner, permissions and other names.
// The kernel follows the link as it opens it, under its own rules, so no name
// is resolved here and nothing is renamed over a file elsewhere. The price is
// atomicity: space is reserved first, but a crash while writing leaves a
// mixture. A dangling link is refused, since creating its target would put a
// file wherever the link's owner chose.
TFileWrite ReplaceThroughLink(const std::string& link, const void* data, std::size_t size)
{
    const int fd = open(link.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return {TAtomicWriteResult::CouldNotCreate, DanglingLinkText};
    if (fd < 0 && errno == ENXIO)
        return {TAtomicWriteResult::CouldNotCreate, NotARegularFileText};
    if (fd < 0)
        return Failed(TAtomicWriteResult::CouldNotCreate, errno);
    TFileWrite written = OverwriteOpenFile(fd, data, size);
    if (close(fd) != 0 && written.Result == TAtomicWriteResult::Ok)
        written = Failed(TAtomicWriteResult::CouldNotWrite, errno);
    return written;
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

// The temporary file takes the target's owner, group and permissions. A
// user may not give a file away: it stays his, with the target's group where
// he belongs to it.
void TakeAttributes(int fd, const struct stat& existing)
{
    if (fchown(fd, existing.st_uid, existing.st_gid) != 0)
        static_cast<void>(fchown(fd, static_cast<uid_t>(-1), existing.st_gid));
    fchmod(fd, existing.st_mode & 07777);
}

// A new file beside target under a name nobody can foresee. The system gives
// it the permissions of any new file (umask, a folder's default ACL), which
// also keeps threads that write at once off the process-wide umask.
int CreateTemporary(const std::string& target, std::string& temp)
{
    thread_local std::mt19937 generator {std::random_device {}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(generator()));
        temp = target + suffix;
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes the bytes into a new temporary file beside target, flushed to disk
// and closed; it takes the attributes of existing, or those of a new file.
// temp holds the temporary file's name; a failed write leaves no temporary
// file.
TFileWrite WriteTemporary(const std::string& target, const void* data, std::size_t size,
                          const struct stat* existing, std::string& temp)
{
    const int fd = CreateTemporary(target, temp);
    if (fd < 0)
        return Failed(TAtomicWriteResult::CouldNotCreate, errno);
    if (existing)
        TakeAttributes(fd, *existing);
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
    if (fileName.empty())
        return Failed(TAtomicWriteResult::CouldNotCreate, ENOENT);
    // A target that must stay is reported before anything is written. The
    // rename replaces the name itself: should a link take the place of the
    // file meanwhile, that link is what goes.
    struct stat existing {};
    const bool exists = lstat(fileName.c_str(), &existing) == 0;
    if (exists && S_ISLNK(existing.st_mode)) {
        if (!MayFollowLink(fileName, existing))
            return {TAtomicWriteResult::CouldNotCreate, ForeignLinkText};
        return ReplaceThroughLink(fileName, data, size);
    }
    if (exists) {
        if (std::string refusal = RefusalOf(fileName, existing); !refusal.empty())
            return {TAtomicWriteResult::CouldNotCreate, refusal};
    }
    std::string temp;
    if (TFileWrite written = WriteTemporary(fileName, data, size, exists ? &existing : nullptr, temp);
        written.Result != TAtomicWriteResult::Ok)
        return written;
    if (rename(temp.c_str(), fileName.c_str()) != 0) {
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
