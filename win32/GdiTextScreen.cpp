/*
 * Turns the character grid into a bitmap. Render builds the screen font at the given DPI and takes
 * the cell size from the extent of "W". It replaces the bitmap only when that size changes, then
 * fills backgrounds and box strokes before drawing the remaining glyphs over them. Paint only
 * copies the bitmap, and Text gives the same grid as plain lines.
 */
#include "win32/GdiTextScreen.h"

#include "screen/BoxStrokes.h"
#include "support/Cp437.h"
#include "win32/ScreenFontWin32.h"

#include <array>

namespace {

wchar_t GlyphOf(uint8_t code)
{
    return static_cast<wchar_t>(Cp437ToUnicode(code));
}

bool IsBlank(uint8_t code)
{
    const wchar_t glyph = GlyphOf(code);
    // Null, space and no-break space count as empty cells: they are neither drawn nor copied into
    // Text.
    return glyph == 0 || glyph == L' ' || glyph == 0xA0;
}

void Fill(HDC dc, const RECT& rect, TColorValue color)
{
    // A TColorValue is a COLORREF: red in the lowest byte.
    SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

TPixelSize CellOf(HDC dc)
{
    SIZE extent{};
    GetTextExtentPoint32W(dc, L"W", 1, &extent);
    return {extent.cx, extent.cy};
}

} // namespace

TPixelSize TGdiTextScreen::MeasureCell(UINT dpi) const
{
    // A fresh font and memory DC are made on each call, so the result matches what Render measures
    // at the same dpi.
    const TGdiHandle<HFONT> font = CreateScreenFont(FData.FontName(), FData.FontSize(), dpi);
    const TMemoryDC dc(font.get());
    return CellOf(dc.Handle());
}

void TGdiTextScreen::Render(UINT dpi)
{
    const TGdiHandle<HFONT> font = CreateScreenFont(FData.FontName(), FData.FontSize(), dpi);
    TPixelSize cell;
    {
        const TMemoryDC probe(font.get());
        cell = CellOf(probe.Handle());
    }
    const SIZE size{cell.Width * FData.Columns(), cell.Height * FData.Rows()};
    // A bitmap of unchanged size is reused and painted over in full, since every cell's background
    // is filled again.
    if (!FBitmap || size.cx != FSize.cx || size.cy != FSize.cy) {
        HDC screen = GetDC(nullptr);
        FBitmap.reset(CreateCompatibleBitmap(screen, size.cx, size.cy));
        ReleaseDC(nullptr, screen);
        FSize = size;
    }
    const TMemoryDC dc(FBitmap.get());
    FillCells(dc.Handle(), cell);
    const HGDIOBJ oldFont = SelectObject(dc.Handle(), font.get());
    DrawGlyphs(dc.Handle(), cell);
    SelectObject(dc.Handle(), oldFont);
}

// Backgrounds in runs of equal colour along each row, then the line codes.
void TGdiTextScreen::FillCells(HDC dc, TPixelSize cell) const
{
    const int strokeWidth = BoxStrokeWidth(cell.Width);
    for (int y = 0; y < FData.Rows(); ++y) {
        const int top = y * cell.Height;
        // run stops at the first column of another colour and x jumps there. For backgrounds A A
        // B, one rectangle covers columns 0 and 1 and another covers column 2.
        for (int x = 0, run = 0; x < FData.Columns(); x = run) {
            const TColorValue back = FData.CellAt(x, y).BackgroundColor;
            for (run = x + 1; run < FData.Columns() && FData.CellAt(run, y).BackgroundColor == back;)
                ++run;
            Fill(dc, {x * cell.Width, top, run * cell.Width, top + cell.Height}, back);
        }
        for (int x = 0; x < FData.Columns(); ++x) {
            const TTextScreenCharacter& c = FData.CellAt(x, y);
            const TPixelRect area{x * cell.Width, top, cell.Width, cell.Height};
            for (const TPixelRect& s : BoxDrawingStrokes(c.Character, area, strokeWidth))
                Fill(dc, {s.Left, s.Top, s.Left + s.Width, s.Top + s.Height}, c.ForegroundColor);
        }
    }
}

// Each glyph centred in its cell on the background already filled.
void TGdiTextScreen::DrawGlyphs(HDC dc, TPixelSize cell) const
{
    // Each code's glyph width is measured once per call and cached, with -1 marking a code not yet
    // measured.
    std::array<int, 256> widths;
    widths.fill(-1);
    SetBkMode(dc, TRANSPARENT);
    for (int y = 0; y < FData.Rows(); ++y) {
        for (int x = 0; x < FData.Columns(); ++x) {
            const TTextScreenCharacter& c = FData.CellAt(x, y);
            if (IsBlank(c.Character) || IsBoxDrawingCode(c.Character))
                continue;
            const wchar_t glyph = GlyphOf(c.Character);
            int& width = widths[c.Character];
            if (width < 0) {
                SIZE extent{};
                GetTextExtentPoint32W(dc, &glyph, 1, &extent);
                width = extent.cx;
            }
            SetTextColor(dc, c.ForegroundColor);
            // Centred horizontally: a glyph 6 pixels wide in an 8-pixel cell starts 1 pixel in.
            // Box codes were skipped above because FillCells already drew them.
            ExtTextOutW(dc, x * cell.Width + (cell.Width - width) / 2, y * cell.Height, 0, nullptr, &glyph, 1,
                        nullptr);
        }
    }
}

void TGdiTextScreen::Paint(HDC dc) const
{
    // Before the first Render there is nothing to copy, and the target is left as it is.
    if (!FBitmap)
        return;
    const TMemoryDC source(FBitmap.get());
    BitBlt(dc, 0, 0, FSize.cx, FSize.cy, source.Handle(), 0, 0, SRCCOPY);
}

std::wstring TGdiTextScreen::Text() const
{
    std::wstring text;
    for (int y = 0; y < FData.Rows(); ++y) {
        if (y > 0)
            text += L"\r\n";
        for (int x = 0; x < FData.Columns(); ++x) {
            const uint8_t code = FData.CellAt(x, y).Character;
            text += IsBlank(code) ? L' ' : GlyphOf(code);
        }
    }
    return text;
}
