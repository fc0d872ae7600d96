#pragma once

#include <windows.h>

// INFO over owner: the fixed box in a fixed-pitch font, the notice on red,
// and below it the settings folder in use in a read-only field.
void ShowInfoDialog(HWND owner);
