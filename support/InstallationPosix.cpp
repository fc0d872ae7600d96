/*
 * POSIX versions of the installation helpers: path checks, the write test and the lookup of the
 * home and configuration folders.
 */
#include "support/Installation.h"

#include "support/detail/InstallationPlatform.h"
#include "support/FilePath.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

bool IsAbsolutePath(const char* path)
{
    return path != nullptr && path[0] == '/';
}

int FolderWriteError(const std::string& folder)
{
    // AT_EACCESS judges with the effective ids, as open does. X_OK is needed besides W_OK to
    // create entries in a folder.
    return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Root may write anywhere, also here.
bool SystemFolder(const std::string& folder)
{
    // rfind at position 0 is a prefix test. "/usr/local/bin/" matches, "/usrx/" does not.
    return folder.rfind("/usr/", 0) == 0;
}

std::string ConfigurationFolder(const char* configHome, const std::string& homeFolder)
{
    // A relative or unset XDG_CONFIG_HOME falls back to "~/.config/".
    return IsAbsolutePath(configHome) ? WithDelimiter(configHome) : homeFolder + ".config/";
}

std::string HomeFolder(const char* home)
{
    if (IsAbsolutePath(home))
        return WithDelimiter(home);
    // When the entry does not fit this buffer, getpwuid_r fails and the result is "/".
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        IsAbsolutePath(found->pw_dir))
        return WithDelimiter(found->pw_dir);
    return "/";
}

TInstallationPlace UserInstallation(const std::string& executableFolder)
{
    return ChooseInstallation(executableFolder, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}
