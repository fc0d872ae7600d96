/*
 * Runs modal dialogs from an in-memory template with no controls, and helps their procedures add,
 * place, measure and scale controls at run time. Controls are created at zero size in the dialog's
 * font, then Place and Scaled give them their final DPI-adjusted positions.
 */
#include "win32/DialogTemplate.h"

#include "support/Exception.h"

namespace {

// The template must be DWORD aligned. The header is followed by zero words for no menu, the
// default class and an empty title, then the point size and face name that DS_SETFONT requires.
struct alignas(4) TDialogTemplate {
    DLGTEMPLATE Header;
    WORD Menu = 0;
    WORD Class = 0;
    WORD Title = 0;
    WORD PointSize = 8;
    wchar_t Face[13] = L"MS Shell Dlg";
};

} // namespace

INT_PTR RunDialog(HWND owner, DLGPROC procedure, LPARAM state)
{
    TDialogTemplate dialog{};
    dialog.Header.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &dialog.Header, owner, procedure, state);
    // Both 0 and -1 count as failure, so a procedure must end its dialog with a positive value
    // such as IDOK.
    if (result <= 0)
        RaiseLastOSError();
    return result;
}

HWND AddControl(HWND dialog, const wchar_t* className, const std::wstring& text, DWORD style, int id)
{
    HWND control = CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                   nullptr);
    SendMessageW(control, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
    return control;
}

void Place(HWND control, const RECT& rect)
{
    MoveWindow(control, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
}

SIZE MeasureText(HWND dialog, const std::wstring& text, int maxWidth)
{
    HDC dc = GetDC(dialog);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    RECT rect{0, 0, maxWidth, 0};
    DrawTextW(dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, oldFont);
    ReleaseDC(dialog, dc);
    return {rect.right, rect.bottom};
}

int Scaled(HWND dialog, int pixels)
{
    // For example, 10 pixels at 144 dpi gives MulDiv(10, 144, 96) = 15.
    return MulDiv(pixels, static_cast<int>(GetDpiForWindow(dialog)), 96);
}
