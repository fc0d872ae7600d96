/*
 * Builds a modal message dialog by hand. ShowMessageDialog packs caption, text, type and buttons
 * into a TDialogState, picks the default and Escape results from the buttons, and passes the
 * state's address to RunDialog. DialogProc keeps that address in DWLP_USER at WM_INITDIALOG, where
 * BuildDialog creates the icon, text and button controls and places them by LayOutMessageDialog.
 * Later WM_COMMANDs end the dialog with the result of the button pressed. The state lives on
 * ShowMessageDialog's stack for the whole modal run, and the application title is held in a
 * function-local static.
 */
#include "win32/MessageDialog.h"

#include "support/Utf16.h"
#include "win32/DialogTemplate.h"
#include "win32/GdiHandle.h"
#include "win32/MessageDialogLayout.h"
#include "win32/WindowPlacement.h"

#include <windows.h>

#include <array>
#include <vector>

namespace {

// Maps a button flag to its caption and to the modal result its click ends the dialog with; the
// Result also serves as the button's control id.
struct TButtonEntry {
    TMsgDlgBtn Button;
    const wchar_t* Caption;
    int Result;
};

// In the order the buttons stand in the dialog.
constexpr std::array<TButtonEntry, 4> ButtonEntries{{
    {mbYes, L"&Ja", mrYes},
    {mbNo, L"&Nein", mrNo},
    {mbOK, L"OK", mrOk},
    {mbCancel, L"Abbrechen", mrCancel},
}};

// What the dialog procedure works from, handed over at WM_INITDIALOG.
struct TDialogState {
    std::wstring Caption;
    std::wstring Text;
    TMsgDlgType Type;
    int Buttons;
    int DefaultResult;
    int EscapeResult;
};

// A function-local static, so the string exists from its first use on, whatever the order of
// static initialisation.
std::string& Title()
{
    static std::string title;
    return title;
}

// The result of the first of the preferred buttons that the set holds.
int FirstOf(int buttons, std::initializer_list<TMsgDlgBtn> preferred, int otherwise)
{
    // The preferred order wins over ButtonEntries' order: for buttons mbYes|mbNo|mbCancel and
    // preference {mbCancel, mbNo, mbOK}, mbCancel matches first and mrCancel is returned; with
    // mbYes|mbNo alone the result is mrNo.
    for (TMsgDlgBtn button : preferred)
        for (const TButtonEntry& entry : ButtonEntries)
            if (entry.Button == button && (buttons & button))
                return entry.Result;
    // A set with none of the preferred buttons, such as buttons == 0, gives the fallback.
    return otherwise;
}

const wchar_t* IconOf(TMsgDlgType type)
{
    // Any other type value falls through to the information icon below.
    switch (type) {
    case mtWarning:
        return IDI_WARNING;
    case mtError:
        return IDI_ERROR;
    case mtInformation:
        return IDI_INFORMATION;
    case mtConfirmation:
        return IDI_QUESTION;
    }
    return IDI_INFORMATION;
}

// Every carriage return or line feed of the message starts a line of its own.
std::wstring DialogText(const std::string& msg)
{
    std::wstring text;
    // Utf16 converts the UTF-8 message first; each character is replaced on its own, so a "\r\n"
    // pair becomes two line breaks.
    for (wchar_t c : Utf16(msg)) {
        if (c == L'\r' || c == L'\n')
            text += L"\r\n";
        else
            text += c;
    }
    return text;
}

// The client width that leaves room in the title bar for the caption beside
// the window's icon and its buttons.
int CaptionWidth(const std::wstring& caption, UINT dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    // The caption font is fetched for the window's DPI, so the width matches what the title bar
    // draws.
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
    const TGdiHandle<HFONT> font(CreateFontIndirectW(&metrics.lfCaptionFont));
    const TMemoryDC dc(font.get());
    SIZE extent{};
    GetTextExtentPoint32W(dc.Handle(), caption.c_str(), static_cast<int>(caption.size()), &extent);
    // Example: a 200-pixel caption with 36-pixel caption buttons asks for 200 + 5 * 36 = 380
    // pixels.
    return extent.cx + 5 * GetSystemMetricsForDpi(SM_CXSIZE, dpi);
}

void BuildDialog(HWND dialog, const TDialogState& state)
{
    SetWindowTextW(dialog, state.Caption.c_str());
    const UINT dpi = GetDpiForWindow(dialog);
    const int iconSize = GetSystemMetricsForDpi(SM_CXICON, dpi);
    // MapDialogRect turns these dialog units into pixels for the dialog's font; the RECT only
    // carries the four numbers.
    RECT units{7, 14, 50, 4}; // margin, button height, button width, gap
    MapDialogRect(dialog, &units);
    // Pointers into the constexpr array, in dialog order; the index in shown picks the matching
    // slot of layout.Buttons.
    std::vector<const TButtonEntry*> shown;
    for (const TButtonEntry& entry : ButtonEntries)
        if (state.Buttons & entry.Button)
            shown.push_back(&entry);
    const TMessageDialogLayout layout =
        LayOutMessageDialog(iconSize, MeasureText(dialog, state.Text, MulDiv(480, static_cast<int>(dpi), 96)),
                            {units.right, units.top}, units.left, units.bottom, static_cast<int>(shown.size()),
                            CaptionWidth(state.Caption, dpi));

    // The system's own icon in the size for this DPI, shared: never destroyed.
    HANDLE image = LoadImageW(nullptr, IconOf(state.Type), IMAGE_ICON, iconSize, iconSize, LR_SHARED);
    // The statics share id -1; only the buttons carry the modal results as ids that WM_COMMAND
    // looks for.
    HWND icon = AddControl(dialog, L"STATIC", L"", SS_ICON | SS_REALSIZEIMAGE, -1);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(image), 0);
    Place(icon, layout.Icon);
    Place(AddControl(dialog, L"STATIC", state.Text, SS_LEFT | SS_NOPREFIX, -1), layout.Text);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const bool isDefault = shown[i]->Result == state.DefaultResult;
        // WS_GROUP on the first button only makes all the buttons one group for the arrow keys.
        const DWORD style = WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0);
        Place(AddControl(dialog, L"BUTTON", shown[i]->Caption, style, shown[i]->Result), layout.Buttons[i]);
    }
    // DM_SETDEFID makes Enter send the default result's id.
    SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(state.DefaultResult), 0);
    SetFocus(GetDlgItem(dialog, state.DefaultResult));
    // Centred over the dialog's owner with the client size the layout computed.
    PlaceCentred(dialog, GetWindow(dialog, GW_OWNER), layout.Client);
}

// Ids of buttons outside the set are ignored, so only a shown button can end the dialog.
bool HasButton(const TDialogState& state, int id)
{
    for (const TButtonEntry& entry : ButtonEntries)
        if (entry.Result == id && (state.Buttons & entry.Button))
            return true;
    return false;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // The state pointer is kept for every later message; WM_COMMAND reads it back.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        BuildDialog(dialog, *reinterpret_cast<const TDialogState*>(lParam));
        return FALSE; // the focus is set
    case WM_COMMAND: {
        const auto& state = *reinterpret_cast<const TDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
        const int id = LOWORD(wParam);
        // Escape and the close button send IDCANCEL whatever the buttons are.
        if (id == IDCANCEL)
            EndDialog(dialog, state.EscapeResult);
        else if (HasButton(state, id))
            EndDialog(dialog, id);
        // TRUE marks every command as handled, ignored ids included.
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

void SetApplicationTitle(const std::string& title)
{
    Title() = title;
}

const std::string& ApplicationTitle()
{
    return Title();
}

int ShowMessageDialog(const std::string& caption, const std::string& msg, TMsgDlgType type, int buttons)
{
    // Default: OK, else Yes, else mrOk; Escape: Cancel, else No, else OK, else mrCancel.
    TDialogState state{Utf16(caption == "?" ? ApplicationTitle() : caption), DialogText(msg), type, buttons,
                       FirstOf(buttons, {mbOK, mbYes}, mrOk), FirstOf(buttons, {mbCancel, mbNo, mbOK}, mrCancel)};
    // The result is the chosen button's mr value or EscapeResult.
    return static_cast<int>(RunDialog(GetActiveWindow(), DialogProc, reinterpret_cast<LPARAM>(&state)));
}
