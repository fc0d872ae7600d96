#include "SimLinkOwner.h"

#include "Exception.h"
#include "Paths.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ReadOwner(int fd)
{
    char text[16] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    std::string owner(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!owner.empty() && owner.back() == '\n')
        owner.pop_back();
    return owner;
}

// True when fd is still the file at path, not one that its owner removed
// while we waited for the lock.
bool StillThere(int fd, const std::string& path)
{
    struct stat held {};
    struct stat named {};
    return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

} // namespace

TSimLinkOwner::TSimLinkOwner(const std::string& path, const std::string& name) : FFile(path + ".zelsim")
{
    std::error_code ignored;
    if (const std::string folder = ExtractFilePath(path); !folder.empty())
        std::filesystem::create_directories(folder, ignored);
    for (;;) {
        FFd = open(FFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (FFd < 0)
            RaiseLastOSError();
        if (flock(FFd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const std::string owner = ReadOwner(FFd);
            close(FFd);
            if (error != EWOULDBLOCK)
                throw EOSError(error);
            throw Exception(name + " wird schon von einem anderen zelsim bedient (Prozess " + owner + ").");
        }
        if (StillThere(FFd, FFile))
            break;
        close(FFd);
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(FFd, 0) != 0 || pwrite(FFd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        const int error = errno;
        unlink(FFile.c_str());
        close(FFd);
        throw EOSError(error);
    }
}

TSimLinkOwner::~TSimLinkOwner()
{
    unlink(FFile.c_str());
    close(FFd);
}
