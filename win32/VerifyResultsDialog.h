#pragma once

#include "document/RegionItems.h"

#include <windows.h>

// VERIFY's negative result over owner: the 16 regions of the image in a
// report list, each "verschieden" when it has differing items and
// "identisch" otherwise, and below the information TypeTextOnlyNote's line
// when it has one. OK, Enter and Escape close it.
void ShowVerifyResultsDialog(HWND owner, const TRegionItems& regions);
