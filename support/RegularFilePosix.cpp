/*
 * Reads a file on POSIX. It opens the file without blocking and checks with fstat that it is a
 * regular file, then hands ReadWithLimit a read callback on the descriptor. The descriptor is
 * closed whatever the result.
 */
#include "support/detail/RegularFilePlatform.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long long ReadChunk(int fd, char* buffer, std::size_t size)
{
    ssize_t got;
    // A read interrupted by a signal is retried, so a negative result reaching ReadWithLimit is a
    // real failure with errno set.
    do
        got = ::read(fd, buffer, size);
    while (got < 0 && errno == EINTR);
    return got;
}

TFileRead ReadOpenFile(int fd, std::size_t maxSize)
{
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return FailedRead(TFileReadResult::SizeUnknown, errno);
    // A folder gets the system's EISDIR text instead of the generic one for other special files.
    if (S_ISDIR(info.st_mode))
        return FailedRead(TFileReadResult::CouldNotOpen, EISDIR);
    if (!S_ISREG(info.st_mode))
        return {TFileReadResult::CouldNotOpen, {}, 0, NotARegularFileText};
    return ReadWithLimit(static_cast<std::uint64_t>(info.st_size), maxSize,
                         [fd](char* buffer, std::size_t size) { return ReadChunk(fd, buffer, size); });
}

} // namespace

TFileRead ReadRegularFile(const std::string& fileName, std::size_t maxSize)
{
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return FailedRead(TFileReadResult::CouldNotOpen, errno);
    TFileRead read = ReadOpenFile(fd, maxSize);
    close(fd);
    return read;
}
