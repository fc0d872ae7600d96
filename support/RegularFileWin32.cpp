#include "support/detail/RegularFilePlatform.h"

#include "support/Utf16.h"

#include <windows.h>

namespace {

long long ReadChunk(HANDLE file, char* buffer, std::size_t size)
{
    DWORD got = 0;
    if (!ReadFile(file, buffer, static_cast<DWORD>(size), &got, nullptr))
        return -1;
    return got;
}

// Only a file on a disk is read: a device (CON, a COM port) or a pipe is
// refused before anything is read from it, as it might never end.
TFileRead ReadOpenFile(HANDLE file, std::size_t maxSize)
{
    if (GetFileType(file) != FILE_TYPE_DISK)
        return {TFileReadResult::CouldNotOpen, {}, 0, NotARegularFileText};
    LARGE_INTEGER size {};
    if (!GetFileSizeEx(file, &size))
        return FailedRead(TFileReadResult::SizeUnknown, static_cast<int>(GetLastError()));
    return ReadWithLimit(static_cast<std::uint64_t>(size.QuadPart), maxSize,
                         [file](char* buffer, std::size_t chunk) { return ReadChunk(file, buffer, chunk); });
}

} // namespace

// A folder cannot be opened without FILE_FLAG_BACKUP_SEMANTICS, so it fails
// here with the system's reason.
TFileRead ReadRegularFile(const std::string& fileName, std::size_t maxSize)
{
    const HANDLE file = CreateFileW(Utf16(fileName).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FailedRead(TFileReadResult::CouldNotOpen, static_cast<int>(GetLastError()));
    TFileRead read = ReadOpenFile(file, maxSize);
    CloseHandle(file);
    return read;
}
