#include "ZELFile.h"

#include "AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out; a failure to close is ignored.
class TFileHandle {
public:
    explicit TFileHandle(int fd) : FFd(fd) {}
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    ~TFileHandle() { close(FFd); }
    int Fd() const { return FFd; }

private:
    int FFd;
};

// Opens for reading only: a read-only file loads. Only a regular file counts
// as a program file; a directory or a device "cannot be opened".
int OpenForLoad(const std::string& fileName, off_t& size)
{
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw EZELFileCouldNotOpen();
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int error = errno;
        close(fd);
        throw EOSError(error);
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        throw EZELFileCouldNotOpen();
    }
    size = info.st_size;
    return fd;
}

bool ReadAll(int fd, uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t count = read(fd, data, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

std::vector<uint8_t> ReadProgramFile(const std::string& fileName)
{
    off_t size = 0;
    const TFileHandle file(OpenForLoad(fileName, size));
    if (size < ZELMinFileSize || size > ZELMaxFileSize)
        throw EZELFileInvalidFormat();
    std::vector<uint8_t> buffer(static_cast<std::size_t>(size));
    if (!ReadAll(file.Fd(), buffer.data(), buffer.size()))
        throw EZELFileCouldNotRead();
    return buffer;
}

} // namespace

// The file is read and checked into a buffer of its own; the document is
// replaced only when everything succeeded, so a failed load keeps it.
void TZELFile::LoadFromFile(const std::string& fileName)
{
    LoadFromBytes(ReadProgramFile(fileName));
}

void TZELFile::LoadFromBytes(std::vector<uint8_t> bytes)
{
    const auto size = static_cast<int64_t>(bytes.size());
    if (size < ZELMinFileSize || size > ZELMaxFileSize ||
        !CheckLineStructure(bytes.data(), static_cast<int32_t>(size)))
        throw EZELFileInvalidFormat();
    FData.swap(bytes);
    BuildLineOffsets();
}

void TZELFile::SaveToFile(const std::string& fileName) const
{
    RequireDocument();
    switch (AtomicWriteFile(fileName, FData.data(), FData.size())) {
    case TAtomicWriteResult::Ok:
        return;
    case TAtomicWriteResult::CouldNotCreate:
        throw EZELFileCouldNotCreate();
    case TAtomicWriteResult::CouldNotWrite:
        throw EZELFileCouldNotWrite();
    }
}
