#include "RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const NotARegularFileText = "keine gewöhnliche Datei";

namespace {

TFileRead Failed(TFileReadResult result, int error)
{
    return {result, {}, error, std::strerror(error)};
}

TFileRead TooLarge(std::size_t maxSize)
{
    return {TFileReadResult::TooLarge, {}, 0, "größer als " + std::to_string(maxSize) + " Bytes"};
}

// Reads to the end of the file, but no more than limit bytes.
TFileRead ReadUpTo(int fd, std::size_t limit)
{
    TFileRead read {TFileReadResult::Ok, {}, 0, {}};
    char buffer[16384];
    while (read.Bytes.size() < limit) {
        const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - read.Bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failed(TFileReadResult::CouldNotRead, errno);
        if (got == 0)
            break;
        read.Bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return read;
}

TFileRead ReadOpenFile(int fd, std::size_t maxSize)
{
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return Failed(TFileReadResult::SizeUnknown, errno);
    if (S_ISDIR(info.st_mode))
        return Failed(TFileReadResult::CouldNotOpen, EISDIR);
    if (!S_ISREG(info.st_mode))
        return {TFileReadResult::CouldNotOpen, {}, 0, NotARegularFileText};
    if (static_cast<unsigned long long>(info.st_size) > maxSize)
        return TooLarge(maxSize);
    TFileRead read = ReadUpTo(fd, maxSize + 1);
    if (read.Result == TFileReadResult::Ok && read.Bytes.size() > maxSize)
        return TooLarge(maxSize);
    return read;
}

} // namespace

TFileRead ReadRegularFile(const std::string& fileName, std::size_t maxSize)
{
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Failed(TFileReadResult::CouldNotOpen, errno);
    TFileRead read = ReadOpenFile(fd, maxSize);
    close(fd);
    return read;
}
