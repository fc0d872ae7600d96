// Prints the windows of the desktop with their texts, so that a test on the
// Linux side can read a Win32 program's windows from outside as a screen
// reader would: a line "window: TITLE" for each visible top-level window,
// then one line "  CLASS: TEXT" for each of its child windows, and below a
// list view a line "    row: CELL | CELL ..." for each of its rows, ended by
// " | icon N" (the row's image index) where the list has icons, below a
// drop-down list a line "    item: TEXT" for each of its items. Texts
// are UTF-8; a text's line breaks become "\n" and its lines are indented.
#include "support/Utf16.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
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

// A list view answers with its texts only into memory of its own process:
// the item and its buffer are placed there.
class TRemoteItem {
public:
    static constexpr int Chars = 256;

    explicit TRemoteItem(HWND list)
    {
        DWORD process = 0;
        GetWindowThreadProcessId(list, &process);
        FProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
        if (FProcess != nullptr)
            FMemory = static_cast<char*>(VirtualAllocEx(FProcess, nullptr, sizeof(LVITEMW) + Chars * sizeof(wchar_t),
                                                        MEM_COMMIT, PAGE_READWRITE));
    }
    ~TRemoteItem()
    {
        if (FMemory != nullptr)
            VirtualFreeEx(FProcess, FMemory, 0, MEM_RELEASE);
        if (FProcess != nullptr)
            CloseHandle(FProcess);
    }
    TRemoteItem(const TRemoteItem&) = delete;
    TRemoteItem& operator=(const TRemoteItem&) = delete;

    std::string Text(HWND list, int row, int column) const
    {
        if (FMemory == nullptr)
            return "?";
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = reinterpret_cast<wchar_t*>(FMemory + sizeof(LVITEMW));
        item.cchTextMax = Chars;
        WriteProcessMemory(FProcess, FMemory, &item, sizeof(item), nullptr);
        const auto length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(FMemory));
        std::wstring text(Chars, L'\0');
        ReadProcessMemory(FProcess, item.pszText, text.data(), Chars * sizeof(wchar_t), nullptr);
        text.resize(static_cast<std::size_t>(length));
        return Utf8(text);
    }

    int Image(HWND list, int row) const
    {
        if (FMemory == nullptr)
            return -1;
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        WriteProcessMemory(FProcess, FMemory, &item, sizeof(item), nullptr);
        SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(FMemory));
        ReadProcessMemory(FProcess, FMemory, &item, sizeof(item), nullptr);
        return item.iImage;
    }

private:
    HANDLE FProcess = nullptr;
    char* FMemory = nullptr;
};

std::string ListRows(HWND list)
{
    const TRemoteItem item(list);
    const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const auto columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    const auto rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    const bool icons = SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0) != 0;
    std::string text;
    for (int row = 0; row < rows; ++row) {
        text += "\n    row:";
        for (int column = 0; column < columns; ++column)
            text += (column == 0 ? " " : " | ") + item.Text(list, row, column);
        if (icons)
            text += " | icon " + std::to_string(item.Image(list, row));
    }
    return text;
}

// The system passes a drop-down list's item texts between processes.
std::string ComboItems(HWND combo)
{
    std::string text;
    const auto items = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int item = 0; item < items; ++item) {
        std::wstring itemText(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, item, 0)) + 1, L'\0');
        itemText.resize(static_cast<std::size_t>(
            std::max<LRESULT>(0, SendMessageW(combo, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(itemText.data())))));
        text += "\n    item: " + Utf8(itemText);
    }
    return text;
}

void Print(const std::string& line)
{
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

BOOL CALLBACK PrintChild(HWND child, LPARAM)
{
    const std::string className = ClassOf(child);
    const std::string below = className == "SysListView32" ? ListRows(child)
                              : className == "ComboBox"    ? ComboItems(child)
                                                           : "";
    Print("  " + className + ": " + TextOf(child) + below);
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
