/*
 * Wraps the system's open and save dialogs in one routine. The caption, folder and proposed name
 * are turned into UTF-16, and the name is copied into a zeroed buffer that the dialog overwrites
 * with the chosen path, which is turned back into UTF-8. Save asks before replacing a file, and
 * open requires an existing one.
 */
#include "win32/FileDialogs.h"

#include "support/Paths.h"
#include "support/Utf16.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace {

// Room for a long path; the dialog refuses what does not fit.
constexpr DWORD FileNameRoom = 32768;

// The dialogs take the system's separators only.
std::wstring SystemPath(const std::string& path)
{
    std::wstring wide = Utf16(path);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}

// Runs the dialog with name filled in; the chosen path, or "".
std::string RunFileDialog(HWND owner, const std::string& caption, const std::string& folder, const std::string& name,
                          bool save)
{
    // Pairs of display text and pattern, ending in the double zero the dialog requires.
    static const wchar_t Filter[] = L"ZEL10PROG, Programm-Datei (*.ZEL)\0*.ZEL\0";
    const std::wstring title = Utf16(caption);
    const std::wstring initialFolder = SystemPath(folder);
    const std::wstring initialName = Utf16(name);
    std::vector<wchar_t> file(FileNameRoom, L'\0');
    // At most FileNameRoom - 1 characters are copied, so the buffer always keeps a terminating
    // zero.
    std::copy_n(initialName.begin(), std::min<std::size_t>(initialName.size(), FileNameRoom - 1), file.begin());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = Filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = FileNameRoom;
    // An empty folder leaves the starting folder to the system.
    dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = L"ZEL";
    // OFN_NOCHANGEDIR keeps the dialog from changing the process's current directory.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    return chosen ? Utf8(file.data()) : std::string();
}

} // namespace

std::string ChooseSaveFile(HWND owner, const std::string& caption, const std::string& proposed)
{
    return RunFileDialog(owner, caption, ExtractFilePath(proposed), ExtractFileName(proposed), true);
}

std::string ChooseOpenFile(HWND owner, const std::string& caption, const std::string& folder)
{
    return RunFileDialog(owner, caption, folder, "", false);
}
