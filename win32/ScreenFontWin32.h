#pragma once

#include "win32/GdiHandle.h"

#include <windows.h>

#include <cstdint>
#include <string>

// The screen's fixed-pitch font at a size in points for a DPI. "Terminal" is
// an OEM raster font that shows code page 437 only where that is the OEM
// code page and does not scale; it gives way to the first installed
// TrueType face with the code page 437 glyphs.
TGdiHandle<HFONT> CreateScreenFont(const std::string& faceName, int32_t points, UINT dpi);
