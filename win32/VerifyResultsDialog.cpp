/*
 * Builds the VERIFY result dialog in code when it opens. ShowVerifyResultsDialog packs the region
 * items and the UTF-16 note into a TResultsState and passes its address through RunDialog.
 * WM_INITDIALOG hands that state to BuildDialog, which adds a heading, an optional note, a
 * two-column list with one row per region and an OK button. It then centres the dialog on the work
 * area. The state lives on the caller's stack while the modal dialog runs.
 */
#include "win32/VerifyResultsDialog.h"

#include "document/ImageMap.h"
#include "support/Utf16.h"
#include "win32/DialogTemplate.h"
#include "win32/WindowPlacement.h"

#include <commctrl.h>

namespace {

// Regions is a reference, valid only while ShowVerifyResultsDialog is running.
struct TResultsState {
    const TRegionItems& Regions;
    std::wstring Note;
};

// Each edge is scaled separately from left, top, width and height given at 96 DPI; (10, 10, 224,
// 16) gives the edges 10, 10, 234 and 26 before scaling.
RECT At(HWND dialog, int left, int top, int width, int height)
{
    return {Scaled(dialog, left), Scaled(dialog, top), Scaled(dialog, left + width), Scaled(dialog, top + height)};
}

void AddColumn(HWND list, int index, const wchar_t* caption, int width)
{
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(caption);
    column.cx = width;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void AddRow(HWND list, int region, bool differs)
{
    std::wstring name = Utf16(RegionName(region));
    std::wstring result = differs ? L"verschieden" : L"identisch";
    LVITEMW row{};
    row.mask = LVIF_TEXT;
    // Rows are added in region order from 0, so each row's index equals its region number.
    row.iItem = region;
    row.pszText = name.data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
    row.iSubItem = 1;
    row.pszText = result.data();
    // The text goes to subitem 1 of the row named by wParam.
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(region), reinterpret_cast<LPARAM>(&row));
}

// The form's places at 96 dots per inch, scaled; a note moves the list and
// the button down by its height.
void BuildDialog(HWND dialog, const TResultsState& state)
{
    SetWindowTextW(dialog, L"VERIFY");
    Place(AddControl(dialog, L"STATIC", L"Dieser Vergleich war negativ!", SS_LEFT | SS_NOPREFIX, -1),
          At(dialog, 10, 10, 224, 16));
    // Stays zero without a note, so the offsets below leave the list and button where they are.
    int noteHeight = 0;
    if (!state.Note.empty()) {
        // The zero height only fixes the width for measuring; the note starts at 30, just below
        // the heading, which ends at 26.
        RECT note = At(dialog, 10, 30, 224, 0);
        noteHeight = MeasureText(dialog, state.Note, note.right - note.left).cy + Scaled(dialog, 6);
        note.bottom = note.top + noteHeight;
        Place(AddControl(dialog, L"STATIC", state.Note, SS_LEFT | SS_NOPREFIX, -1), note);
    }
    HWND list = AddControl(dialog, WC_LISTVIEWW, L"",
                           WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER, -1);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    AddColumn(list, 0, L"Bereich", Scaled(dialog, 140));
    AddColumn(list, 1, L"Ergebnis", Scaled(dialog, 80));
    for (int region = 0; region < ZELRegionCount; ++region)
        AddRow(list, region, !state.Regions[static_cast<std::size_t>(region)].empty());
    RECT listPlace = At(dialog, 10, 34, 224, 247);
    // With a note, the list starts at 34 plus the note's height, leaving 4 units below the note.
    OffsetRect(&listPlace, 0, noteHeight);
    Place(list, listPlace);
    RECT button = At(dialog, 82, 289, 81, 25);
    OffsetRect(&button, 0, noteHeight);
    HWND ok = AddControl(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK);
    Place(ok, button);
    // The client height of 322 covers the button's bottom at 314 plus a margin, grown by the note.
    // With no owner, the dialog is centred on its own monitor's work area.
    PlaceCentred(dialog, nullptr, {Scaled(dialog, 244), Scaled(dialog, 322) + noteHeight});
    SetFocus(ok);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        BuildDialog(dialog, *reinterpret_cast<const TResultsState*>(lParam));
        return FALSE; // the focus is set
    case WM_COMMAND:
        // Escape and the close button arrive as IDCANCEL, and both end the dialog the same way as
        // OK.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, IDOK);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void ShowVerifyResultsDialog(HWND owner, const TRegionItems& regions)
{
    // An empty note from TypeTextOnlyNote makes BuildDialog skip the note control.
    TResultsState state{regions, Utf16(TypeTextOnlyNote(regions))};
    RunDialog(owner, DialogProc, reinterpret_cast<LPARAM>(&state));
}
