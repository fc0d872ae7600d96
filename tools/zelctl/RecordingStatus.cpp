#include "RecordingStatus.h"

#include "ByteSize.h"
#include "FilePath.h"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// Where the rows go: a link's target, from the root.
std::string WrittenPath(const std::string& path)
{
    std::error_code error;
    const fs::path real = fs::weakly_canonical(FilePath(path), error);
    return Utf8Path(error ? fs::absolute(FilePath(path), error) : real);
}

} // namespace

TRecordingStatus::TRecordingStatus(const std::string& path, bool sizeLine)
    : FPath(path), FSizeLine(sizeLine)
{
    std::cerr << "zelctl: Aufzeichnung in " << WrittenPath(path) << std::endl;
}

std::string TRecordingStatus::Update()
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(FilePath(FPath), error);
    const std::string note = "Aufzeichnung: " + ByteSizeText(error ? 0 : size);
    if (FSizeLine && note != FShownLine) {
        const std::size_t blanks = FShownLine.size() > note.size() ? FShownLine.size() - note.size() : 0;
        std::cerr << '\r' << note << std::string(blanks, ' ') << std::flush;
        FShownLine = note;
    }
    return note;
}

void TRecordingStatus::ClearLine()
{
    if (FShownLine.empty())
        return;
    std::cerr << '\r' << std::string(FShownLine.size(), ' ') << '\r';
    FShownLine.clear();
}

void TRecordingStatus::Finish()
{
    if (FShownLine.empty())
        return;
    std::cerr << std::endl;
    FShownLine.clear();
}
