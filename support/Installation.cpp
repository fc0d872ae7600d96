#include "Installation.h"

#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// Judged with the effective (file-system) identity, as opening a file is.
bool Writable(const std::string& folder)
{
    return faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

// Root may write anywhere; the system's own program folders never hold an
// installation's settings unless someone put them there.
bool SystemFolder(const std::string& folder)
{
    return folder.rfind("/usr/", 0) == 0;
}

} // namespace

std::string HomeFolder(const char* home)
{
    if (IsAbsolute(home))
        return WithSlash(home);
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        IsAbsolute(found->pw_dir))
        return WithSlash(found->pw_dir);
    return "/";
}

TInstallationPlace ChooseInstallation(const std::string& executableFolder, const char* xdgConfigHome,
                                      const char* home)
{
    std::error_code error;
    const bool hasSettings = std::filesystem::exists(executableFolder + "ZEL9PROG.INI", error);
    if (hasSettings || (Writable(executableFolder) && !SystemFolder(executableFolder)))
        return {executableFolder, executableFolder, true};
    const std::string homeFolder = HomeFolder(home);
    const std::string configHome = IsAbsolute(xdgConfigHome) ? WithSlash(xdgConfigHome) : homeFolder + ".config/";
    return {configHome + "zel10prog/", homeFolder, false};
}

std::optional<std::string> CreateSettingsFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && !std::filesystem::is_directory(folder, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (!error)
        return std::nullopt;
    return "Der Einstellungsordner " + folder + " lässt sich nicht anlegen: " + error.message();
}
