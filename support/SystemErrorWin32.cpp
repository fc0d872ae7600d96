#include "support/SystemError.h"

#include "support/Utf16.h"

#include <windows.h>

int LastSystemError()
{
    return static_cast<int>(GetLastError());
}

// The text in the user's language; the system ends it with CR LF, which a
// message in the middle of a sentence must not carry.
std::string SystemErrorText(int code)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer ? buffer : L"", length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    return text.empty() ? "unbekannter Fehler " + std::to_string(code) : Utf8(text);
}
