/*
 * Asks for a program number in a modal dialog. ShowProgramNumberDialog fills a TNumberState with
 * the caption, an explanation chosen by refusedEntry and the current number, and DialogProc builds
 * the controls from it at WM_INITDIALOG. On OK, TakeEntry parses the edit text with EnteredNumber
 * and either refuses it with a message or stores it and ends the dialog. The caller's number
 * changes only when the dialog ends with IDOK.
 */
#include "win32/ProgramNumberDialog.h"

#include "support/Utf16.h"
#include "win32/DialogTemplate.h"
#include "win32/MessageDialog.h"
#include "win32/WindowPlacement.h"

#include <algorithm>
#include <cwctype>
#include <limits>

namespace {

// 65535, the largest uint16_t, so any accepted entry fits the state's Number.
constexpr long long MaxProgramNumber = std::numeric_limits<uint16_t>::max();
constexpr int NumberEditId = 100;

struct TNumberState {
    std::wstring Caption;
    std::wstring Explanation;
    uint16_t Number;
};

// The edit's text as a number (blanks around it and a sign allowed), or -1
// for anything that is not a number.
long long EnteredNumber(const std::wstring& text)
{
    std::size_t at = 0;
    while (at < text.size() && std::iswspace(text[at]))
        ++at;
    // Only '-' makes the number negative; a '+' is skipped the same way.
    const bool negative = at < text.size() && text[at] == L'-';
    if (at < text.size() && (text[at] == L'-' || text[at] == L'+'))
        ++at;
    long long number = 0;
    std::size_t digits = 0;
    // The loop stops once the number passes the maximum, so it cannot overflow: "70000" reads all
    // five digits and is refused later as too large, while "700000" stops with a digit left and
    // gives -1.
    for (; at < text.size() && std::iswdigit(text[at]) && number <= MaxProgramNumber; ++at, ++digits)
        number = number * 10 + (text[at] - L'0');
    while (at < text.size() && std::iswspace(text[at]))
        ++at;
    // No digits, as in "" or "+", or anything left after the trailing blanks gives -1.
    if (digits == 0 || at != text.size())
        return -1;
    // "-0" counts as 0; any other negative number gives -1.
    return negative && number != 0 ? -1 : number;
}

std::wstring EditText(HWND edit)
{
    // One extra character for the terminating null GetWindowTextW writes; the resize then cuts the
    // string to the count it copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

RECT At(HWND dialog, int left, int top, int width, int height)
{
    return {Scaled(dialog, left), Scaled(dialog, top), Scaled(dialog, left + width), Scaled(dialog, top + height)};
}

RECT Below(RECT rect, int by)
{
    // Moves a rectangle down by a number of pixels without changing its size.
    return {rect.left, rect.top + by, rect.right, rect.bottom + by};
}

// The form's places at 96 dots per inch, scaled; where the dialog font needs
// more room for the explanation or the label, they grow and what stands
// below moves down.
void BuildDialog(HWND dialog, const TNumberState& state)
{
    SetWindowTextW(dialog, state.Caption.c_str());
    RECT explanation = At(dialog, 8, 8, 294, 26);
    // The explanation is measured wrapped at its own width; grown is how many pixels more it needs
    // than the scaled 26.
    const LONG needed = MeasureText(dialog, state.Explanation, explanation.right - explanation.left).cy;
    const int grown = std::max<int>(0, needed - (explanation.bottom - explanation.top));
    explanation.bottom += grown;
    Place(AddControl(dialog, L"STATIC", state.Explanation, SS_LEFT | SS_NOPREFIX, -1), explanation);

    const std::wstring labelText = L"ZEL-Programm-Nummer:";
    RECT label = Below(At(dialog, 64, 48, 115, 13), grown);
    // The label widens only to the right, where the dialog font makes its text longer than the
    // form's width.
    label.right = std::max<LONG>(label.right, label.left + MeasureText(dialog, labelText, 1000).cx);
    Place(AddControl(dialog, L"STATIC", labelText, SS_LEFT | SS_CENTERIMAGE, -1), label);
    HWND edit = AddControl(dialog, L"EDIT", std::to_wstring(state.Number), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                           NumberEditId);
    // Five characters, as many as 65535 has digits; blanks and signs count against the limit too.
    SendMessageW(edit, EM_LIMITTEXT, 5, 0);
    Place(edit, Below(At(dialog, 192, 48, 57, 21), grown));
    Place(AddControl(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK),
          Below(At(dialog, 64, 88, 81, 25), grown));
    Place(AddControl(dialog, L"BUTTON", L"Abbrechen", WS_TABSTOP, IDCANCEL), Below(At(dialog, 168, 88, 81, 25), grown));
    // The client height grows by the same amount as the explanation.
    PlaceCentred(dialog, nullptr, {Scaled(dialog, 313), Scaled(dialog, 121) + grown});
    SetFocus(edit);
    // The whole number is selected, so typing replaces it.
    SendMessageW(edit, EM_SETSEL, 0, -1);
}

// A number out of range leaves the dialog open with the entry as it is.
void TakeEntry(HWND dialog, TNumberState& state)
{
    HWND edit = GetDlgItem(dialog, NumberEditId);
    const long long number = EnteredNumber(EditText(edit));
    // Both the -1 from EnteredNumber and values above 65535, such as 70000, end here.
    if (number < 0 || number > MaxProgramNumber) {
        ShowMessageDialog("NUMBER",
                          "Die Programm-Nummer muss eine\rZahl zwischen 0 und " + std::to_string(MaxProgramNumber) +
                              " sein!",
                          mtError, mbOK);
        // The focus goes back to the edit so the entry can be corrected.
        SetFocus(edit);
        return;
    }
    // number is between 0 and 65535 here, so the cast keeps its value.
    state.Number = static_cast<uint16_t>(number);
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        BuildDialog(dialog, *reinterpret_cast<const TNumberState*>(lParam));
        return FALSE; // the focus is set
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            TakeEntry(dialog, *reinterpret_cast<TNumberState*>(GetWindowLongPtrW(dialog, DWLP_USER)));
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, IDCANCEL);
        // TRUE for every command id, whichever branch ran.
        return TRUE;
    default:
        return FALSE;
    }
}

std::wstring Explanation(uint16_t number, bool refusedEntry)
{
    // The controller also refused the number just entered, and the text names it.
    if (refusedEntry)
        return Utf16("Die ZEL-Steuerung hat auch die Programm-Nummer " + std::to_string(number) +
                     " abgelehnt: Sie stimmt nicht mit der Nummer der ZEL überein.");
    return Utf16("Die ZEL-Steuerung verweigert den Zugriff, weil die Programm- Nummern von  ZEL10PROG  und  ZEL  "
                 "nicht übereinstimmen.");
}

} // namespace

bool ShowProgramNumberDialog(HWND owner, const std::string& caption, uint16_t& number, bool refusedEntry)
{
    // The explanation's number is the caller's number on entry.
    TNumberState state{Utf16(caption), Explanation(number, refusedEntry), number};
    // Anything but IDOK, that is Abbrechen, Escape or the close button, leaves number unchanged.
    if (RunDialog(owner, DialogProc, reinterpret_cast<LPARAM>(&state)) != IDOK)
        return false;
    number = state.Number;
    return true;
}
