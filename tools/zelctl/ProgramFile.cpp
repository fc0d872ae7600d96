/*
 * Loads and saves program files for the commands and turns any file-layer failure into a stderr
 * message and a sysexits-style exit status. ReportFileError prints the message and, when the
 * exception carries no detail line, the path; ExitCodeOf maps the exception type to the status.
 * The folder checks test whether a file can be created before the controller is contacted, and the
 * refusal helpers print the same create-failure message.
 */
#include "tools/zelctl/ProgramFile.h"

#include "support/AtomicFile.h"
#include "support/FilePath.h"
#include "support/Installation.h"
#include "support/SystemError.h"
#include "tools/zelctl/ExitCodes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace {

int ExitCodeOf(const Exception& error)
{
    // The casts are tried in this order and the first match wins; any exception not listed, such
    // as a malformed program file, maps to 65.
    if (dynamic_cast<const EZELFileCouldNotOpen*>(&error))
        return ExitNoInput;
    if (dynamic_cast<const EZELFileCouldNotCreate*>(&error))
        return ExitCannotCreate;
    if (dynamic_cast<const EZELFileCouldNotRead*>(&error) || dynamic_cast<const EZELFileCouldNotWrite*>(&error) ||
        dynamic_cast<const EOSError*>(&error))
        return ExitIOError;
    return ExitDataError;
}

} // namespace

// The message, then the path with the system's reason: a file failure
// carries them as its second line; any other failure is followed by the path.
int ReportFileError(const std::string& fileName, const Exception& error)
{
    const auto* fileError = dynamic_cast<const EZELFile*>(&error);
    std::cerr << error.Message() << '\n';
    // The path is printed only when the exception is not a file exception or its detail line is
    // empty, so it never appears twice.
    if (!fileError || fileError->Detail().empty())
        std::cerr << fileName << '\n';
    return ExitCodeOf(error);
}

int LoadProgramFile(TZELFile& document, const std::string& fileName)
{
    try {
        document.LoadFromFile(fileName);
    } catch (const EZELFile& error) {
        // Only file and OS exceptions are reported here; any other exception propagates to the
        // caller.
        return ReportFileError(fileName, error);
    } catch (const EOSError& error) {
        return ReportFileError(fileName, error);
    }
    return ExitOk;
}

int SaveProgramFile(const TZELFile& document, const std::string& fileName, bool replace)
{
    try {
        // SaveToNewFile is used when replacing is not allowed; here only file exceptions are
        // caught and turned into an exit status.
        if (replace)
            document.SaveToFile(fileName);
        else
            document.SaveToNewFile(fileName);
    } catch (const EZELFile& error) {
        return ReportFileError(fileName, error);
    }
    return ExitOk;
}

int ReportSettingsError(const EZELFile& error)
{
    std::cerr << error.Message() << '\n';
    return ExitConfig;
}

int RefuseExistingFile(const std::string& fileName)
{
    std::cerr << EZELFileCouldNotCreate().Message() << '\n'
              << fileName << ": " << FileExistsText << " (mit --force überschreiben)\n";
    return ExitCannotCreate;
}

std::string FolderWriteReason(const std::string& folder)
{
    std::error_code error;
    // A path that is not a directory gives ENOTDIR's text when something exists there and ENOENT's
    // when nothing does; the write test runs only on a real folder.
    if (!std::filesystem::is_directory(FilePath(folder), error))
        return std::filesystem::exists(FilePath(folder), error) ? std::strerror(ENOTDIR) : std::strerror(ENOENT);
    const int code = FolderWriteError(folder);
    return code == 0 ? std::string() : SystemErrorText(code);
}

int CheckTargetFolder(const std::string& fileName)
{
    const std::filesystem::path parent = FilePath(fileName).parent_path();
    // A bare name such as "out.zel" has an empty parent, so the current folder "." is checked and
    // named.
    const std::string folder = parent.empty() ? std::string(".") : Utf8Path(parent);
    const std::string reason = FolderWriteReason(folder);
    if (reason.empty())
        return ExitOk;
    std::cerr << EZELFileCouldNotCreate().Message() << '\n'
              << fileName << ": " << reason << " (Ordner " << folder << ")\n";
    return ExitCannotCreate;
}
