/*
 * Windows versions of the installation helpers. Environment values are read as UTF-16 and
 * converted to UTF-8. A folder counts as a system folder when it lies under any Program Files
 * variable, and a folder is writable when a probe file can be created in it. Unset variables
 * become empty strings, and OrNull turns them into nullptr for ChooseInstallation.
 */
#include "support/Installation.h"

#include "support/detail/InstallationPlatform.h"
#include "support/FilePath.h"
#include "support/Utf16.h"

#include <cctype>
#include <windows.h>

namespace {

// A variable of the environment in UTF-8 ("" when unset).
std::string EnvironmentVariable(const wchar_t* name)
{
    // With no buffer, the returned size includes the terminating NUL. The second call returns the
    // length without it, which resize then trims to. Example: a four-character value gives 5, then
    // 4.
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return Utf8(value);
}

const char* OrNull(const std::string& value)
{
    return value.empty() ? nullptr : value.c_str();
}

bool StartsWithFolder(const std::string& path, const std::string& folder)
{
    if (folder.empty())
        return false;
    // The separator keeps "C:\Program Files" from matching a path under "C:\Program Files (x86)\".
    const std::wstring prefix = Utf16(WithDelimiter(folder));
    const std::wstring start = Utf16(path).substr(0, prefix.size());
    // Compares UTF-16 code units ignoring case. A path shorter than the prefix gives a shorter
    // start and never compares equal.
    return CompareStringOrdinal(start.c_str(), static_cast<int>(start.size()), prefix.c_str(),
                                static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

// A drive's root ("C:\") or a share ("\\server\").
bool IsAbsolutePath(const char* path)
{
    if (path == nullptr)
        return false;
    // Short-circuiting reads path[1] and path[2] only while the earlier characters match. Example:
    // "C:" stops at its NUL.
    const bool drive = std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && IsPathDelimiter(path[2]);
    return drive || (IsPathDelimiter(path[0]) && IsPathDelimiter(path[1]));
}

// The folder's attributes say nothing about the user's rights in it: a file
// made there and removed again does.
int FolderWriteError(const std::string& folder)
{
    wchar_t probe[MAX_PATH];
    // With 0 as the unique number, GetTempFileNameW creates the file itself, which is what proves
    // the right to write.
    if (GetTempFileNameW(Utf16(folder).c_str(), L"zel", 0, probe) == 0)
        return static_cast<int>(GetLastError());
    DeleteFileW(probe);
    return 0;
}

// An administrator may write anywhere, also here.
bool SystemFolder(const std::string& folder)
{
    // An unset variable yields "", which StartsWithFolder rejects.
    for (const wchar_t* name : {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432"})
        if (StartsWithFolder(folder, EnvironmentVariable(name)))
            return true;
    return false;
}

std::string ConfigurationFolder(const char* configHome, const std::string& homeFolder)
{
    return IsAbsolutePath(configHome) ? WithDelimiter(configHome) : homeFolder + "AppData\\Roaming\\";
}

std::string HomeFolder(const char* home)
{
    if (IsAbsolutePath(home))
        return WithDelimiter(home);
    wchar_t windows[MAX_PATH];
    // A length of MAX_PATH or more means the buffer was too small. Example: "C:\Windows" keeps
    // "C:\".
    const UINT length = GetSystemWindowsDirectoryW(windows, MAX_PATH);
    if (length >= 3 && length < MAX_PATH)
        return Utf8(std::wstring(windows, 3));
    return "C:\\";
}

TInstallationPlace UserInstallation(const std::string& executableFolder)
{
    const std::string appData = EnvironmentVariable(L"APPDATA");
    const std::string profile = EnvironmentVariable(L"USERPROFILE");
    return ChooseInstallation(executableFolder, OrNull(appData), OrNull(profile));
}
