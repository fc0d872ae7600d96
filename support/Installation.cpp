/*
 * Chooses between a portable installation beside the executable and the user's configuration
 * folder, and creates the settings folder.
 */
#include "support/Installation.h"

#include "support/detail/InstallationPlatform.h"
#include "support/FilePath.h"

#include <filesystem>
#include <system_error>

TInstallationPlace ChooseInstallation(const std::string& executableFolder, const char* configHome, const char* home)
{
    std::error_code error;
    // An existing settings file makes the copy portable even in a read-only or system folder. An
    // error while checking counts as no file.
    const bool hasSettings = std::filesystem::exists(FilePath(executableFolder + "ZEL9PROG.INI"), error);
    if (hasSettings || (FolderWriteError(executableFolder) == 0 && !SystemFolder(executableFolder)))
        return {executableFolder, executableFolder, true};
    const std::string homeFolder = HomeFolder(home);
    // Example on POSIX: home "/home/a/" with no XDG_CONFIG_HOME gives
    // "/home/a/.config/zel10prog/".
    return {ConfigurationFolder(configHome, homeFolder) + "zel10prog" + PathDelimiter, homeFolder, false};
}

std::optional<std::string> CreateSettingsFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(FilePath(folder), error);
    // A name that exists but is not a folder is reported as not_a_directory.
    if (!error && !std::filesystem::is_directory(FilePath(folder), error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (!error)
        return std::nullopt;
    return "Der Einstellungsordner " + folder + " lässt sich nicht anlegen: " + error.message();
}
