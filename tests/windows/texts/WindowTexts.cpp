// Prints the windows of the desktop with their texts, so that a test on the
// Linux side can read a Win32 program's windows from outside as a screen
// reader would: a line "window: TITLE" for each visible top-level window,
// then one line "  CLASS: TEXT" for each of its child windows. Texts are
// UTF-8; a text's line breaks become "\n" and its lines are indented.
#include "support/Utf16.h"

#include <windows.h>

#include <string>

namespace {

// WM_GETTEXT reaches windows of other processes too, which GetWindowText
// does not ask for their controls' texts.
std::string TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length) || length == 0)
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        5000, &copied);
    text.resize(copied);
    std::string lines;
    for (char c : Utf8(text))
        if (c != '\r')
            lines += c == '\n' ? std::string("\n    ") : std::string(1, c);
    return lines;
}

std::string ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return Utf8(name);
}

void Print(const std::string& line)
{
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

BOOL CALLBACK PrintChild(HWND child, LPARAM)
{
    Print("  " + ClassOf(child) + ": " + TextOf(child));
    return TRUE;
}

BOOL CALLBACK PrintTopLevel(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    Print("window: " + TextOf(window));
    EnumChildWindows(window, PrintChild, 0);
    return TRUE;
}

} // namespace

int main()
{
    EnumWindows(PrintTopLevel, 0);
    return 0;
}
