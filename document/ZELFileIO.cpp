#include "ZELFile.h"

#include "AtomicFile.h"
#include "RegularFile.h"

namespace {

// The second line of a file failure: the path and why it failed.
std::string FileDetail(const std::string& fileName, const std::string& reason)
{
    return reason.empty() ? fileName : fileName + ": " + reason;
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
        throw EZELFileInvalidFormat(detail);
    case TFileReadResult::CouldNotRead:
        throw EZELFileCouldNotRead(detail);
    }
    if (read.Bytes.size() < static_cast<std::size_t>(ZELMinFileSize))
        throw EZELFileInvalidFormat(FileDetail(fileName, "kleiner als " + std::to_string(ZELMinFileSize) + " Bytes"));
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

void TZELFile::LoadBytes(std::vector<uint8_t> bytes, const std::string& detail)
{
    const auto size = static_cast<int64_t>(bytes.size());
    if (size < ZELMinFileSize || size > ZELMaxFileSize ||
        !CheckLineStructure(bytes.data(), static_cast<int32_t>(size)))
        throw EZELFileInvalidFormat(detail);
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
