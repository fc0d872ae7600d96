/*
 * Opens the recording file for appending on POSIX. An existing entry is opened first without
 * blocking; a missing one is created exclusively through CreateOrOpen. The descriptor is then
 * checked to be a regular file, and its flags are reset before it is wrapped in a C stream. Each
 * failure raises EStatusRecording through Refuse, and failures after opening close the descriptor
 * first.
 */
#include "polling/StatusRecording.h"

#include "polling/detail/StatusRecordingPlatform.h"
#include "support/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Appending = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY;

[[noreturn]] void Refuse(const std::string& path, const std::string& why, int error = 0)
{
    throw EStatusRecording(path + ": " + why, error);
}

// O_CREAT with O_EXCL follows no symbolic link: a dangling one fails with
// EEXIST instead of creating its target.
int CreateOrOpen(const std::string& path)
{
    const int fd = open(path.c_str(), Appending | O_CREAT | O_EXCL, 0666);
    if (fd >= 0 || errno != EEXIST)
        return fd;
    // Another EEXIST means some entry now has this name; only a symbolic link to nothing is
    // refused.
    struct stat entry {};
    if (lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode))
        Refuse(path, DanglingLinkText, EEXIST);
    return open(path.c_str(), Appending | O_NONBLOCK); // created by someone else meanwhile
}

} // namespace

std::FILE* OpenRecordingFile(const std::string& path)
{
    int fd = open(path.c_str(), Appending | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT)
        fd = CreateOrOpen(path);
    if (fd < 0)
        Refuse(path, errno == ENXIO ? NotARegularFileText : std::strerror(errno), errno == ENXIO ? 0 : errno);
    struct stat info {};
    // Setting the flags to O_APPEND alone also clears the O_NONBLOCK used for opening, so later
    // writes to the file block as usual.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, O_APPEND) != 0) {
        close(fd);
        Refuse(path, NotARegularFileText);
    }
    std::FILE* file = fdopen(fd, "ab");
    if (!file) {
        const int error = errno;
        close(fd);
        Refuse(path, std::strerror(error), error);
    }
    return file;
}
