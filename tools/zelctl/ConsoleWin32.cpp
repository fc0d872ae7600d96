#include "tools/zelctl/Console.h"

#include "support/Utf16.h"

#include <cstring>
#include <iostream>
#include <streambuf>

#include <windows.h>

#include <shellapi.h>

namespace {

HANDLE StdoutHandle()
{
    return GetStdHandle(STD_OUTPUT_HANDLE);
}

HANDLE StdinHandle()
{
    return GetStdHandle(STD_INPUT_HANDLE);
}

// The input mode TConsoleKeys found, and what it turns off.
DWORD SavedInputMode = 0;
constexpr DWORD LineModes = ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT;

// The length of bytes without a UTF-8 sequence cut off at its end.
std::size_t WholeUtf8Length(const char* bytes, std::size_t size)
{
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto c = static_cast<unsigned char>(bytes[size - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

// Writes the program's UTF-8 text to a console as UTF-16. Through the C
// runtime the bytes would be read in the ANSI code page and come out garbled.
class TConsoleBuffer : public std::streambuf {
public:
    explicit TConsoleBuffer(HANDLE console) : FConsole(console) { setp(FBytes, FBytes + sizeof FBytes); }

protected:
    int_type overflow(int_type c) override
    {
        if (sync() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    // Writes what is buffered but a sequence cut off at the end, which waits
    // for the rest of its bytes.
    int sync() override
    {
        const auto size = static_cast<std::size_t>(pptr() - pbase());
        const std::size_t whole = WholeUtf8Length(pbase(), size);
        const std::wstring text = Utf16(std::string(pbase(), whole));
        DWORD written = 0;
        const bool ok = text.empty() ||
                        WriteConsoleW(FConsole, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        std::memmove(FBytes, pbase() + whole, size - whole);
        setp(FBytes, FBytes + sizeof FBytes);
        pbump(static_cast<int>(size - whole));
        return ok ? 0 : -1;
    }

private:
    HANDLE FConsole;
    char FBytes[4096];
};

// Buffers live as long as the process: the streams are flushed at its very end.
void WriteToConsole(std::ostream& stream, DWORD handleKind)
{
    const HANDLE handle = GetStdHandle(handleKind);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode))
        stream.rdbuf(new TConsoleBuffer(handle));
}

} // namespace

// The watch view draws with escape sequences, which a console follows only
// when asked to. Pipes and files get the UTF-8 bytes as they are.
void PrepareConsole()
{
    DWORD mode = 0;
    if (GetConsoleMode(StdoutHandle(), &mode))
        SetConsoleMode(StdoutHandle(), mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    WriteToConsole(std::cout, STD_OUTPUT_HANDLE);
    WriteToConsole(std::cerr, STD_ERROR_HANDLE);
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

bool StderrIsTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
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

// Echo and line input off; Ctrl+C stays a stop (processed input). The
// console's own end of the program needs no restoring.
TConsoleKeys::TConsoleKeys()
{
    if (!GetConsoleMode(StdinHandle(), &SavedInputMode))
        return;
    FActive = SetConsoleMode(StdinHandle(), SavedInputMode & ~LineModes) != 0;
}

TConsoleKeys::~TConsoleKeys()
{
    if (FActive)
        SetConsoleMode(StdinHandle(), SavedInputMode);
}

// Keys as the characters they type; keys that type none (arrows, F1) are
// dropped, and Escape comes as a lone ESC.
std::string TConsoleKeys::Typed()
{
    std::string typed;
    DWORD waiting = 0;
    while (FActive && GetNumberOfConsoleInputEvents(StdinHandle(), &waiting) && waiting > 0) {
        INPUT_RECORD records[16];
        DWORD got = 0;
        if (!ReadConsoleInputW(StdinHandle(), records, 16, &got) || got == 0)
            break;
        for (DWORD i = 0; i < got; ++i) {
            const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
            if (records[i].EventType == KEY_EVENT && key.bKeyDown && key.uChar.UnicodeChar > 0 &&
                key.uChar.UnicodeChar < 0x80)
                typed.append(key.wRepeatCount, static_cast<char>(key.uChar.UnicodeChar));
        }
    }
    return typed;
}

// Another program on the same console may have set its modes meanwhile.
bool TConsoleKeys::TakeBack()
{
    DWORD now = 0;
    if (!FActive || !GetConsoleMode(StdinHandle(), &now) || (now & LineModes) == 0)
        return false;
    return SetConsoleMode(StdinHandle(), now & ~LineModes) != 0;
}
