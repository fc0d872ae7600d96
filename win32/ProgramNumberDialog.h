#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// Asks for the controller's program number after the controller refused a
// read request, over owner, with caption ("LOAD" or "VERIFY"). The edit
// starts with number; refusedEntry says the controller refused the number
// the user typed last, which the explanation then names. True with number
// set when the user accepted a number from 0 to 65535; false for Cancel,
// Escape or the close button.
bool ShowProgramNumberDialog(HWND owner, const std::string& caption, uint16_t& number, bool refusedEntry);
