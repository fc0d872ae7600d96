/*
 * Builds the main menu and its accelerator table from the same entry tables, so a shortcut named
 * in a caption and the key that triggers it come from one row. The two INIT entries go into a
 * submenu, which is placed after the other file entries and before EXIT.
 */
#include "win32/MainMenu.h"

#include <array>
#include <vector>

namespace {

struct TMenuEntry {
    const wchar_t* Caption;
    TMenuCommand Command;
    WORD Key; // a virtual key, 0 for none
};

constexpr std::array<TMenuEntry, 7> FileEntries{{
    {L"&DUMP\tF5", cmDump, VK_F5},
    {L"&LOAD", cmLoad, 0},
    {L"&VERIFY\tF6", cmVerify, VK_F6},
    {L"&SAVE\tF7", cmSave, VK_F7},
    {L"&READ", cmRead, 0},
    {L"ZEL10PROG", cmInitProgram, 0},
    {L"ZEL-TYPE\tF8", cmInitController, VK_F8},
}};
constexpr TMenuEntry ExitEntry{L"&EXIT", cmExit, 0};
constexpr std::array<TMenuEntry, 3> OptionEntries{{
    {L"&RS232-MODE", cmSelectPort, 0},
    {L"&STATUS\tF9", cmStatus, VK_F9},
    {L"&INFO", cmInfo, 0},
}};

void Append(HMENU menu, const TMenuEntry& entry)
{
    AppendMenuW(menu, MF_STRING, entry.Command, entry.Caption);
}

void AppendPopup(HMENU bar, HMENU popup, const wchar_t* caption)
{
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), caption);
}

template <std::size_t Count>
void AddKeys(std::vector<ACCEL>& keys, const std::array<TMenuEntry, Count>& entries)
{
    for (const TMenuEntry& entry : entries)
        if (entry.Key != 0)
            keys.push_back({FVIRTKEY, entry.Key, static_cast<WORD>(entry.Command)});
}

} // namespace

HMENU CreateMainMenu()
{
    HMENU file = CreatePopupMenu();
    HMENU init = CreatePopupMenu();
    for (const TMenuEntry& entry : FileEntries)
        Append(entry.Command == cmInitProgram || entry.Command == cmInitController ? init : file, entry);
    AppendPopup(file, init, L"&INIT");
    Append(file, ExitEntry);
    HMENU option = CreatePopupMenu();
    for (const TMenuEntry& entry : OptionEntries)
        Append(option, entry);
    HMENU bar = CreateMenu();
    AppendPopup(bar, file, L"&FILE");
    AppendPopup(bar, option, L"&OPTION");
    return bar;
}

HACCEL CreateMainAccelerators()
{
    std::vector<ACCEL> keys;
    AddKeys(keys, FileEntries);
    AddKeys(keys, OptionEntries);
    // The system builds the table from this array, so the vector may be freed afterwards.
    return CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}
