#include "support/Paths.h"

#include "support/Utf16.h"

#include <windows.h>

// The name may be longer than MAX_PATH; the buffer grows until it fits.
std::string ExecutableFolder()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return ".\\";
        if (length < name.size()) {
            name.resize(length);
            return ExtractFilePath(Utf8(name));
        }
        name.resize(name.size() * 2);
    }
}
