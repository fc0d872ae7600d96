#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// The program keeps paths as UTF-8 std::strings. A std::filesystem::path made
// straight from a std::string would read it in the ANSI code page on Windows
// and spoil every non-ASCII name; these two take UTF-8 on every platform.
// Streams opened with such a path open the file by its wide name.
std::filesystem::path FilePath(const std::string& utf8);
std::string Utf8Path(const std::filesystem::path& path);

// std::fopen for a UTF-8 path (by its wide name on Windows); mode should hold
// 'b', so that line ends stay as the program writes them.
std::FILE* OpenFile(const std::string& utf8, const char* mode);

// The separator the system writes between folders, and all it takes.
#ifdef _WIN32
inline constexpr char PathDelimiter = '\\';
inline constexpr const char* PathDelimiters = "\\/";
#else
inline constexpr char PathDelimiter = '/';
inline constexpr const char* PathDelimiters = "/";
#endif

inline bool IsPathDelimiter(char c)
{
    return std::string_view(PathDelimiters).find(c) != std::string_view::npos;
}

// folder with a separator at its end; "" stays "".
std::string WithDelimiter(std::string folder);

// True when anything holds the name, a dangling link too.
bool NameTaken(const std::string& utf8);
