#pragma once

#include <windows.h>

#include <string>

// Runs a modal dialog of our own over owner: an empty frame in the shell's
// dialog font, whose procedure adds and places its controls at
// WM_INITDIALOG (state arrives there as lParam). The dialog's result, or
// EOSError when the system could not show it.
INT_PTR RunDialog(HWND owner, DLGPROC procedure, LPARAM state);

// A child control of the dialog in the dialog's font, placed later.
HWND AddControl(HWND dialog, const wchar_t* className, const std::wstring& text, DWORD style, int id);

void Place(HWND control, const RECT& rect);

// The extent of text in the dialog's font, broken into lines at maxWidth.
SIZE MeasureText(HWND dialog, const std::wstring& text, int maxWidth);

// A length in pixels at 96 dots per inch for the dialog's DPI.
int Scaled(HWND dialog, int pixels);
