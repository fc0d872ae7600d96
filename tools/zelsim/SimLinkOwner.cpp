#include "tools/zelsim/SimLinkOwner.h"

#include "support/Exception.h"
#include "support/Paths.h"

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const RecordSuffix = ".zelsim";

// Paths and a process id: far below this.
constexpr std::size_t RecordLimit = 16384;

// The lines of the record: process id, target, link to put back.
std::vector<std::string> ReadRecord(int fd)
{
    std::string text(RecordLimit, '\0');
    const ssize_t n = pread(fd, text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    lines.resize(3);
    return lines;
}

// An open-file-description lock: dropped when the process ends, and testable
// by another process (F_OFD_GETLK) without taking it.
flock WholeFile(short type)
{
    flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

bool Lock(int fd)
{
    flock lock = WholeFile(F_WRLCK);
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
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

TSimLinkOwner::TSimLinkOwner(const std::string& path, const std::string& name) : FFile(path + RecordSuffix)
{
    std::error_code ignored;
    if (const std::string folder = ExtractFilePath(path); !folder.empty())
        std::filesystem::create_directories(folder, ignored);
    for (;;) {
        FFd = open(FFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (FFd < 0)
            RaiseLastOSError();
        if (!Lock(FFd)) {
            const int error = errno;
            const std::string owner = ReadRecord(FFd)[0];
            close(FFd);
            if (error != EAGAIN && error != EACCES)
                throw EOSError(error);
            throw Exception(name + " wird schon von einem anderen zelsim bedient (Prozess " + owner + ").");
        }
        if (StillThere(FFd, FFile))
            break;
        close(FFd);
    }
    const std::vector<std::string> former = ReadRecord(FFd);
    FFormerTarget = former[1];
    FFormerRestore = former[2];
}

// A former simulator's record stays until ours replaces it, so that a start
// that fails still finds the link as that simulator's next time.
TSimLinkOwner::~TSimLinkOwner()
{
    if (FRecorded || FFormerTarget.empty())
        unlink(FFile.c_str());
    close(FFd);
}

const std::string& TSimLinkOwner::FormerTarget() const
{
    return FFormerTarget;
}

const std::string& TSimLinkOwner::FormerRestore() const
{
    return FFormerRestore;
}

void TSimLinkOwner::Record(const std::string& target, const std::string& restore)
{
    const std::string text = std::to_string(getpid()) + "\n" + target + "\n" + restore + "\n";
    if (ftruncate(FFd, 0) != 0 || pwrite(FFd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
        RaiseLastOSError();
    FRecorded = true;
}

std::optional<std::string> SimulatorServing(const std::string& path)
{
    const int fd = open((path + RecordSuffix).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    flock lock = WholeFile(F_WRLCK);
    const bool held = fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    std::optional<std::string> owner;
    if (held)
        owner = ReadRecord(fd)[0];
    close(fd);
    return owner;
}
