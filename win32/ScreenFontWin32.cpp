/*
 * Builds the screen's fixed-pitch font for a size in points and a DPI. Any face other than
 * "Terminal" is passed through as it is. "Terminal" is replaced by the first face in a fixed
 * preference list that font enumeration finds on the display.
 */
#include "win32/ScreenFontWin32.h"

#include "support/Utf16.h"

#include <array>
#include <cwchar>

namespace {

constexpr std::array<const wchar_t*, 4> Cp437Faces{L"Consolas", L"Lucida Console", L"DejaVu Sans Mono",
                                                   L"Courier New"};

int CALLBACK StopAtFirst(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM)
{
    return 0;
}

bool IsInstalled(const wchar_t* face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // At most LF_FACESIZE - 1 characters are copied, so the zero-initialised last element always
    // ends the name.
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    HDC dc = GetDC(nullptr);
    // The enumeration returns the callback's last answer: 0 once a face was found.
    const int notFound = EnumFontFamiliesExW(dc, &wanted, StopAtFirst, 0, 0);
    ReleaseDC(nullptr, dc);
    return notFound == 0;
}

std::wstring FaceFor(const std::string& faceName)
{
    if (faceName != "Terminal")
        return Utf16(faceName);
    for (const wchar_t* face : Cp437Faces)
        if (IsInstalled(face))
            return face;
    // When no listed face is found, the last one is still requested by name.
    return Cp437Faces.back();
}

} // namespace

TGdiHandle<HFONT> CreateScreenFont(const std::string& faceName, int32_t points, UINT dpi)
{
    const std::wstring face = FaceFor(faceName);
    // A negative height asks for the character height in pixels, not the cell height; MulDiv
    // rounds, so 10 points give -13 at 96 DPI and -20 at 144 DPI.
    return TGdiHandle<HFONT>(CreateFontW(-MulDiv(points, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE,
                                         FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                                         CLEARTYPE_QUALITY, FIXED_PITCH | FF_MODERN, face.c_str()));
}
