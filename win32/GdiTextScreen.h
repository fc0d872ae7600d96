#pragma once

#include "screen/ScreenFit.h"
#include "screen/TextScreen.h"
#include "win32/GdiHandle.h"

#include <windows.h>

#include <string>

// Paints the character grid it owns into a bitmap with GDI, one cell of the
// size of "W" in the model's font per character, every code as its code page
// 437 glyph and the line codes as filled strokes. Paint messages only copy
// the bitmap; it is rendered again only on request.
class TGdiTextScreen {
public:
    TTextScreenData& Data() { return FData; }
    const TTextScreenData& Data() const { return FData; }

    // Cell size in pixels of the model's font at dpi.
    TPixelSize MeasureCell(UINT dpi) const;
    // Renders every cell into a bitmap of Columns x Rows cells at dpi.
    void Render(UINT dpi);
    // The bitmap's size; 0 x 0 before the first Render.
    SIZE BitmapSize() const { return FSize; }
    // Copies the bitmap to the top left of dc.
    void Paint(HDC dc) const;
    // The grid as lines of text, as it reads on the screen (for the window's
    // text, which tools that read windows show).
    std::wstring Text() const;

private:
    void FillCells(HDC dc, TPixelSize cell) const;
    void DrawGlyphs(HDC dc, TPixelSize cell) const;

    TTextScreenData FData;
    TGdiHandle<HBITMAP> FBitmap;
    SIZE FSize{};
};
