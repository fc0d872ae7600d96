#include "support/AtomicFile.h"

#include "support/RegularFile.h"
#include "support/SystemError.h"
#include "support/Utf16.h"

#include <atomic>
#include <windows.h>

namespace {

TFileWrite Failed(TAtomicWriteResult result, DWORD error)
{
    return {result, SystemErrorText(static_cast<int>(error))};
}

// Why an existing target must not be replaced, or "" when it may be: a
// folder or a read-only file (which Windows itself would not open for
// writing), or a device.
std::string RefusalOf(const std::wstring& target, DWORD attributes)
{
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
        return SystemErrorText(ERROR_ACCESS_DENIED);
    const HANDLE file = CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return SystemErrorText(static_cast<int>(GetLastError()));
    const bool regular = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return regular ? std::string() : NotARegularFileText;
}

bool WriteAll(HANDLE file, const char* data, std::size_t size)
{
    while (size > 0) {
        DWORD written = 0;
        const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// A new file beside target with a name no other writer uses: the process
// id and a counter, and another try while the name is taken.
HANDLE CreateTemporary(const std::wstring& target, std::wstring& temp)
{
    static std::atomic<unsigned> counter {0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) + L".tmp";
        const HANDLE file =
            CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Writes the bytes into a new temporary file beside target, flushed to disk
// and closed, with temp holding its name; a failed write leaves no
// temporary file.
TFileWrite WriteTemporary(const std::wstring& target, const void* data, std::size_t size, std::wstring& temp)
{
    const HANDLE file = CreateTemporary(target, temp);
    if (file == INVALID_HANDLE_VALUE)
        return Failed(TAtomicWriteResult::CouldNotCreate, GetLastError());
    bool ok = WriteAll(file, static_cast<const char*>(data), size) && FlushFileBuffers(file);
    DWORD error = GetLastError();
    if (!CloseHandle(file) && ok) {
        ok = false;
        error = GetLastError();
    }
    if (!ok) {
        DeleteFileW(temp.c_str());
        return Failed(TAtomicWriteResult::CouldNotWrite, error);
    }
    return {TAtomicWriteResult::Ok, {}};
}

// ReplaceFileW keeps the target's attributes and security; where the file
// system cannot do that, a plain replacing rename still does the job.
bool Replace(const std::wstring& temp, const std::wstring& target, bool exists)
{
    if (exists && ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                               nullptr))
        return true;
    return MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

} // namespace

TFileWrite AtomicWriteFile(const std::string& fileName, const void* data, std::size_t size)
{
    if (fileName.empty())
        return Failed(TAtomicWriteResult::CouldNotCreate, ERROR_PATH_NOT_FOUND);
    const std::wstring target = Utf16(fileName);
    // A target that must stay is reported before anything is written.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists) {
        if (std::string refusal = RefusalOf(target, attributes); !refusal.empty())
            return {TAtomicWriteResult::CouldNotCreate, refusal};
    }
    std::wstring temp;
    if (TFileWrite written = WriteTemporary(target, data, size, temp); written.Result != TAtomicWriteResult::Ok)
        return written;
    if (!Replace(temp, target, exists)) {
        const DWORD error = GetLastError();
        DeleteFileW(temp.c_str());
        return Failed(TAtomicWriteResult::CouldNotWrite, error);
    }
    return {TAtomicWriteResult::Ok, {}};
}

TFileWrite AtomicCreateFile(const std::string& fileName, const void* data, std::size_t size)
{
    const std::wstring target = Utf16(fileName);
    if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES)
        return {TAtomicWriteResult::CouldNotCreate, FileExistsText};
    std::wstring temp;
    if (TFileWrite written = WriteTemporary(target, data, size, temp); written.Result != TAtomicWriteResult::Ok)
        return written;
    // Without MOVEFILE_REPLACE_EXISTING the name is taken only while free.
    if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
        return {TAtomicWriteResult::Ok, {}};
    const DWORD error = GetLastError();
    DeleteFileW(temp.c_str());
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return {TAtomicWriteResult::CouldNotCreate, FileExistsText};
    return Failed(TAtomicWriteResult::CouldNotWrite, error);
}
