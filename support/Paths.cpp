#include "Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string ExecutableFolder()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "./";
    return ExtractFilePath(exe.string());
}

std::string ExtractFilePath(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFileName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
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

std::string WithSlash(const std::string& folder)
{
    return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}
} // namespace

TInstallationPlace CurrentInstallation()
{
    const std::string& folder = InstallationFolderOverride();
    if (!folder.empty())
        return {folder, folder, true};
    return ChooseInstallation(ExecutableFolder(), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string InstallationFolder()
{
    return CurrentInstallation().Folder;
}

void SetInstallationFolder(const std::string& folder)
{
    InstallationFolderOverride() = WithSlash(folder);
}

std::string SerialDeviceFolder()
{
    const std::string& folder = SerialDeviceFolderOverride();
    return folder.empty() ? "/dev/" : folder;
}

void SetSerialDeviceFolder(const std::string& folder)
{
    SerialDeviceFolderOverride() = WithSlash(folder);
}
