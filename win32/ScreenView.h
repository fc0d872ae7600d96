#pragma once

#include "win32/GdiTextScreen.h"

#include <windows.h>

// The paint box: a child window over the whole client area that copies the
// screen's bitmap and nothing else. Its window text is the screen's text.
HWND CreateScreenView(HWND parent, const TGdiTextScreen& screen);
