#include "Console.h"

#include "Utf16.h"

#include <windows.h>

#include <shellapi.h>

namespace {

HANDLE StdoutHandle()
{
    return GetStdHandle(STD_OUTPUT_HANDLE);
}

} // namespace

// The program's texts are UTF-8; the watch view draws with escape sequences,
// which a Windows console follows only when asked to.
void PrepareConsole()
{
    SetConsoleOutputCP(CP_UTF8);
    DWORD mode = 0;
    if (GetConsoleMode(StdoutHandle(), &mode))
        SetConsoleMode(StdoutHandle(), mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

// argv holds the words in the ANSI code page, which loses characters such as
// those of file names in other scripts: the wide command line keeps them.
std::vector<std::string> CommandLineWords(int, char*[])
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> result;
    for (int i = 1; words && i < count; ++i)
        result.push_back(Utf8(words[i]));
    LocalFree(words);
    return result;
}

bool StdoutIsTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(StdoutHandle(), &mode) != 0;
}

TTerminalSize StdoutTerminalSize()
{
    CONSOLE_SCREEN_BUFFER_INFO info {};
    if (!GetConsoleScreenBufferInfo(StdoutHandle(), &info))
        return {};
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (columns <= 0 || rows <= 0)
        return {};
    return {columns, rows};
}
