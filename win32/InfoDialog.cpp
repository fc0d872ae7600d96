/*
 * Shows INFO as a dialog whose controls are all made at WM_INITDIALOG: the text blocks in a
 * fixed-pitch font at the places in BlockPlaces, a read-only field with the settings folder, and
 * an OK button. The state lives on ShowInfoDialog's stack for the whole modal run and is reached
 * through DWLP_USER. That also lets WM_CTLCOLORSTATIC paint the one red block.
 */
#include "win32/InfoDialog.h"

#include "commands/InfoTexts.h"
#include "support/Utf16.h"
#include "win32/DialogTemplate.h"
#include "win32/GdiHandle.h"
#include "win32/WindowPlacement.h"

#include <array>

namespace {

// The character cell height of the box's font; the blocks are sized for
// lines of exactly this height.
constexpr int CellHeight = 13;

// Where each block of the box stands, top to bottom, at 96 dots per inch.
constexpr std::array<RECT, 4> BlockPlaces{
    {{10, 10, 402, 36}, {10, 36, 394, 75}, {10, 75, 410, 140}, {10, 140, 402, 179}}};

struct TInfoState {
    TInfoTexts Texts = InfoTexts();
    // The font and brush are deleted when the state goes out of scope, after the dialog has
    // closed.
    TGdiHandle<HFONT> Font;
    TGdiHandle<HBRUSH> Red {CreateSolidBrush(RGB(255, 0, 0))};
    HWND RedBlock = nullptr;
};

RECT Scaled(HWND dialog, const RECT& rect)
{
    return {Scaled(dialog, rect.left), Scaled(dialog, rect.top), Scaled(dialog, rect.right),
            Scaled(dialog, rect.bottom)};
}

std::wstring Lines(const std::vector<std::string>& lines)
{
    std::wstring joined;
    for (const std::string& line : lines)
        joined += (joined.empty() ? L"" : L"\r\n") + Utf16(line);
    return joined;
}

void AddBlocks(HWND dialog, TInfoState& state)
{
    state.Font.reset(CreateFontW(Scaled(dialog, CellHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, FIXED_PITCH | FF_MODERN,
                                 L"Courier New"));
    // Blocks beyond the four places are not shown, and if several blocks are marked red, the last
    // one wins.
    for (std::size_t i = 0; i < state.Texts.Blocks.size() && i < BlockPlaces.size(); ++i) {
        HWND block = AddControl(dialog, L"STATIC", Lines(state.Texts.Blocks[i].Lines),
                                SS_LEFTNOWORDWRAP | SS_NOPREFIX, -1);
        // Replaces the dialog font that AddControl set.
        SendMessageW(block, WM_SETFONT, reinterpret_cast<WPARAM>(state.Font.get()), FALSE);
        Place(block, Scaled(dialog, BlockPlaces[i]));
        if (state.Texts.Blocks[i].OnRed)
            state.RedBlock = block;
    }
}

void BuildDialog(HWND dialog, TInfoState& state)
{
    SetWindowTextW(dialog, L"INFO");
    AddBlocks(dialog, state);
    // Read-only but selectable, so that a long path can be scrolled and copied.
    Place(AddControl(dialog, L"EDIT", Utf16(state.Texts.SettingsFolder), WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, -1),
          Scaled(dialog, RECT{10, 186, 410, 208}));
    HWND ok = AddControl(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK);
    Place(ok, Scaled(dialog, RECT{173, 218, 248, 243}));
    PlaceCentred(dialog, nullptr, {Scaled(dialog, 420), Scaled(dialog, 253)});
    SetFocus(ok);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG stores the state, so messages before it find no state.
    auto* state = reinterpret_cast<TInfoState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        BuildDialog(dialog, *reinterpret_cast<TInfoState*>(lParam));
        // FALSE keeps the system from moving the focus away from OK.
        return FALSE; // the focus is set
    case WM_CTLCOLORSTATIC:
        if (state == nullptr || reinterpret_cast<HWND>(lParam) != state->RedBlock)
            return FALSE;
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
        // Returning the red brush paints that block's background red, while other statics keep the
        // default colours.
        return reinterpret_cast<INT_PTR>(state->Red.get());
    case WM_COMMAND:
        // Both OK and Escape close with IDOK, so RunDialog's check for a positive result passes.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, IDOK);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void ShowInfoDialog(HWND owner)
{
    TInfoState state;
    RunDialog(owner, DialogProc, reinterpret_cast<LPARAM>(&state));
}
