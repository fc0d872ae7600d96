/*
 * Reports a running recording on stderr: the resolved path once at construction, then the file's
 * growing size after each row. With sizeLine set the size is drawn on one line redrawn in place,
 * and PrintLine clears that line before writing so other output does not mix with it. FShownLine
 * holds what is currently drawn, empty when nothing is.
 */
#include "tools/zelctl/RecordingStatus.h"

#include "support/FilePath.h"
#include "tools/zelctl/ByteSize.h"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// Where the rows go: a link's target, from the root.
std::string WrittenPath(const std::string& path)
{
    std::error_code error;
    const fs::path real = fs::weakly_canonical(FilePath(path), error);
    // weakly_canonical resolves links through the existing part of the path; if that fails the
    // absolute path is shown instead.
    return Utf8Path(error ? fs::absolute(FilePath(path), error) : real);
}

} // namespace

TRecordingStatus::TRecordingStatus(const std::string& path, bool sizeLine) : FPath(path), FSizeLine(sizeLine)
{
    std::cerr << "zelctl: Aufzeichnung in " << WrittenPath(path) << std::endl;
}

std::string TRecordingStatus::Update()
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(FilePath(FPath), error);
    // A file that cannot be sized yet, for example one not created, is reported as zero bytes.
    FNote = "Aufzeichnung: " + ByteSizeText(error ? 0 : size);
    DrawSize();
    return FNote;
}

void TRecordingStatus::PrintLine(const std::string& line)
{
    if (!FShownLine.empty())
        std::cerr << '\r' << std::string(FShownLine.size(), ' ') << '\r';
    FShownLine.clear();
    std::cerr << line << '\n';
    DrawSize();
}

void TRecordingStatus::Finish()
{
    if (!FShownLine.empty())
        std::cerr << std::endl;
    FShownLine.clear();
}

// Redrawn only when its text changes.
void TRecordingStatus::DrawSize()
{
    if (!FSizeLine || FNote.empty() || FNote == FShownLine)
        return;
    // Trailing blanks cover the rest of a longer previous text: a 22-character line replaced by a
    // 20-character note gets 2 blanks.
    const std::size_t blanks = FShownLine.size() > FNote.size() ? FShownLine.size() - FNote.size() : 0;
    std::cerr << '\r' << FNote << std::string(blanks, ' ') << std::flush;
    FShownLine = FNote;
}
