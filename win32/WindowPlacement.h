#pragma once

#include <windows.h>

// The outer size of a window whose client area is client, with the window's
// own styles, its menu and its monitor's DPI.
SIZE OuterSize(HWND window, SIZE client);

// Gives the window that client area and centres it over owner (over the
// work area of its monitor without one), inside that work area.
void PlaceCentred(HWND window, HWND owner, SIZE client);
