#pragma once

#include <windows.h>

#include <cstdint>

// RS232-MODE over owner: the ports that can be opened now in a drop-down
// list whose open list shows each port's device and, after "&Suchen", its
// controller; below it the lines that tell about the port chosen. The entry
// is portNumber, the port in use. True with portNumber the port chosen when
// OK took one; false for Abbrechen, Escape or the close button.
bool ShowPortSelectionDialog(HWND owner, int32_t& portNumber);
