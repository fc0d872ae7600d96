#pragma once

#include <string>

// Windows only: the program keeps texts and paths in UTF-8, the wide Win32
// calls take UTF-16. Invalid sequences become U+FFFD.
std::wstring Utf16(const std::string& utf8);
std::string Utf8(const std::wstring& utf16);
