/*
 * Converts UTF-8 strings to and from filesystem paths and opens and probes files by those paths.
 */
#include "support/FilePath.h"

#ifdef _WIN32
#include "support/Utf16.h"
#endif

std::filesystem::path FilePath(const std::string& utf8)
{
    // Copying the bytes into a u8string makes path read them as UTF-8, not in the ANSI code page.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Path(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::string WithDelimiter(std::string folder)
{
    // On Windows a trailing '/' counts as a separator too and is kept as it stands.
    if (!folder.empty() && !IsPathDelimiter(folder.back()))
        folder += PathDelimiter;
    return folder;
}

std::FILE* OpenFile(const std::string& utf8, const char* mode)
{
#ifdef _WIN32
    return _wfopen(Utf16(utf8).c_str(), Utf16(mode).c_str());
#else
    return std::fopen(utf8.c_str(), mode);
#endif
}

bool NameTaken(const std::string& utf8)
{
    std::error_code ignored;
    // symlink_status does not follow links. When the check itself fails, the status reports
    // nothing there, so the name counts as free.
    return std::filesystem::exists(std::filesystem::symlink_status(FilePath(utf8), ignored));
}
