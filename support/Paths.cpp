/*
 * Splits paths at their last separator and answers where this process's installation and the
 * serial devices are. Tests or tools can replace either folder through the setters, which store it
 * in a function-local static. While that static is empty, the installation comes from the
 * executable's folder and the serial devices from /dev/.
 */
#include "support/Paths.h"

#include "support/FilePath.h"

// The separator is kept: "a/b/c.txt" gives "a/b/", and a path with no separator gives "".
std::string ExtractFilePath(const std::string& path)
{
    const auto slash = path.find_last_of(PathDelimiters);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// "a/b/c.txt" gives "c.txt"; a path with no separator comes back whole.
std::string ExtractFileName(const std::string& path)
{
    const auto slash = path.find_last_of(PathDelimiters);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {
std::string& InstallationFolderOverride()
{
    static std::string folder;
    return folder;
}

std::string& SerialDeviceFolderOverride()
{
    static std::string folder;
    return folder;
}
} // namespace

TInstallationPlace CurrentInstallation()
{
    const std::string& folder = InstallationFolderOverride();
    // A set folder is used for both folders of the place and skips UserInstallation entirely.
    if (!folder.empty())
        return {folder, folder, true};
    return UserInstallation(ExecutableFolder());
}

std::string InstallationFolder()
{
    return CurrentInstallation().Folder;
}

void SetInstallationFolder(const std::string& folder)
{
    InstallationFolderOverride() = WithDelimiter(folder);
}

std::string SerialDeviceFolder()
{
    const std::string& folder = SerialDeviceFolderOverride();
    return folder.empty() ? "/dev/" : folder;
}

void SetSerialDeviceFolder(const std::string& folder)
{
    SerialDeviceFolderOverride() = WithDelimiter(folder);
}
