#include "document/ZELFile.h"

#include "support/AtomicFile.h"
#include "support/FilePath.h"
#include "support/RegularFile.h"

#include <filesystem>
#include <system_error>

namespace {

// The second line of a file failure: the path and why it failed.
std::string FileDetail(const std::string& fileName, const std::string& reason)
{
    if (fileName.empty() || reason.empty())
        return fileName + reason;
    return fileName + ": " + reason;
}

std::string SizeFault(std::uintmax_t size)
{
    return "Größe " + std::to_string(size) + " Bytes, erwartet " + std::to_string(ZELMinFileSize) + " bis " +
           std::to_string(ZELMaxFileSize) + " Bytes";
}

// A file too large to be read is named with its size where the system still
// tells it.
std::string TooLargeFault(const std::string& fileName, const std::string& reason)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(FilePath(fileName), error);
    return error ? reason : SizeFault(size);
}

// The whole file, read only when it is a regular file (a read-only one
// loads). A directory or a device "cannot be opened"; a size outside the
// limits of a program file is refused before its content is read.
std::vector<uint8_t> ReadProgramFile(const std::string& fileName)
{
    const TFileRead read = ReadRegularFile(fileName, ZELMaxFileSize);
    const std::string detail = FileDetail(fileName, read.Reason);
    switch (read.Result) {
    case TFileReadResult::Ok:
        break;
    case TFileReadResult::CouldNotOpen:
        throw EZELFileCouldNotOpen(detail);
    case TFileReadResult::SizeUnknown:
        throw EOSError::FromSystemCode(read.Error);
    case TFileReadResult::TooLarge:
        throw EZELFileInvalidFormat(FileDetail(fileName, TooLargeFault(fileName, read.Reason)));
    case TFileReadResult::CouldNotRead:
        throw EZELFileCouldNotRead(detail);
    }
    return std::vector<uint8_t>(read.Bytes.begin(), read.Bytes.end());
}

void ReportWrite(const std::string& fileName, const TFileWrite& written)
{
    switch (written.Result) {
    case TAtomicWriteResult::Ok:
        return;
    case TAtomicWriteResult::CouldNotCreate:
        throw EZELFileCouldNotCreate(FileDetail(fileName, written.Reason));
    case TAtomicWriteResult::CouldNotWrite:
        throw EZELFileCouldNotWrite(FileDetail(fileName, written.Reason));
    }
}

} // namespace

// The file is read and checked into a buffer of its own; the document is
// replaced only when everything succeeded, so a failed load keeps it.
void TZELFile::LoadFromFile(const std::string& fileName)
{
    LoadBytes(ReadProgramFile(fileName), fileName);
}

void TZELFile::LoadFromBytes(std::vector<uint8_t> bytes)
{
    LoadBytes(std::move(bytes), {});
}

void TZELFile::LoadBytes(std::vector<uint8_t> bytes, const std::string& fileName)
{
    const auto size = static_cast<int64_t>(bytes.size());
    if (size < ZELMinFileSize || size > ZELMaxFileSize)
        throw EZELFileInvalidFormat(FileDetail(fileName, SizeFault(bytes.size())));
    if (const std::string fault = LineStructureFault(bytes.data(), static_cast<int32_t>(size)); !fault.empty())
        throw EZELFileInvalidFormat(FileDetail(fileName, fault));
    FData.swap(bytes);
    BuildLineOffsets();
}

void TZELFile::SaveToFile(const std::string& fileName) const
{
    RequireDocument();
    ReportWrite(fileName, AtomicWriteFile(fileName, FData.data(), FData.size()));
}

void TZELFile::SaveToNewFile(const std::string& fileName) const
{
    RequireDocument();
    ReportWrite(fileName, AtomicCreateFile(fileName, FData.data(), FData.size()));
}
