#include "FilePath.h"

std::filesystem::path FilePath(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Path(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::string WithDelimiter(std::string folder)
{
    if (!folder.empty() && !IsPathDelimiter(folder.back()))
        folder += PathDelimiter;
    return folder;
}
