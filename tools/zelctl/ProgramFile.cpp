#include "ProgramFile.h"

#include "ExitCodes.h"

#include <iostream>

namespace {

int ExitCodeOf(const Exception& error)
{
    if (dynamic_cast<const EZELFileCouldNotOpen*>(&error))
        return ExitNoInput;
    if (dynamic_cast<const EZELFileCouldNotCreate*>(&error))
        return ExitCannotCreate;
    if (dynamic_cast<const EZELFileCouldNotRead*>(&error) || dynamic_cast<const EZELFileCouldNotWrite*>(&error) ||
        dynamic_cast<const EOSError*>(&error))
        return ExitIOError;
    return ExitDataError;
}

// The message, then the path with the system's reason: a file failure
// carries them as its second line; any other failure is followed by the path.
int Report(const std::string& fileName, const Exception& error)
{
    const auto* fileError = dynamic_cast<const EZELFile*>(&error);
    std::cerr << error.Message() << '\n';
    if (!fileError || fileError->Detail().empty())
        std::cerr << fileName << '\n';
    return ExitCodeOf(error);
}

} // namespace

int LoadProgramFile(TZELFile& document, const std::string& fileName)
{
    try {
        document.LoadFromFile(fileName);
    } catch (const EZELFile& error) {
        return Report(fileName, error);
    } catch (const EOSError& error) {
        return Report(fileName, error);
    }
    return ExitOk;
}

int SaveProgramFile(const TZELFile& document, const std::string& fileName, bool replace)
{
    try {
        if (replace)
            document.SaveToFile(fileName);
        else
            document.SaveToNewFile(fileName);
    } catch (const EZELFile& error) {
        return Report(fileName, error);
    }
    return ExitOk;
}

int ReportSettingsError(const EZELFile& error)
{
    std::cerr << error.Message() << '\n';
    return ExitConfig;
}
