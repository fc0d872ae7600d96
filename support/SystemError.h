#pragma once

#include <string>

// The code of the last failed system call: errno on POSIX, GetLastError() on
// Windows (where the C library's errno says nothing about a Win32 call).
int LastSystemError();

// The system's text for such a code, in UTF-8 and without a line end.
std::string SystemErrorText(int code);
