#include "screen/BoxStrokes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Positions across a cell, the same set for columns and rows: the cell edges
// (Lo, and Hi exclusive), the first and second stroke of a double line
// (A0..A1, B0..B1, one stroke width apart) and the single line (S0..S1).
enum TPos : uint8_t { Lo, A0, A1, B0, B1, Hi, S0, S1, PosCount };

struct TStroke {
    TPos X0, X1, Y0, Y1;
};

struct TBoxGlyph {
    uint8_t Code;
    std::size_t Count;
    std::array<TStroke, 5> Strokes;
};

// Corners are drawn as two nested corners; a junction keeps its straight
// side whole and breaks the other double line where the branch leaves.
constexpr std::array<TBoxGlyph, 12> Glyphs = { {
    { 179, 1, { { { S0, S1, Lo, Hi } } } },
    { 196, 1, { { { Lo, Hi, S0, S1 } } } },
    { 205, 2, { { { Lo, Hi, A0, A1 }, { Lo, Hi, B0, B1 } } } },
    { 186, 2, { { { A0, A1, Lo, Hi }, { B0, B1, Lo, Hi } } } },
    { 201, 4, { { { A0, Hi, A0, A1 }, { A0, A1, A0, Hi }, { B0, Hi, B0, B1 }, { B0, B1, B0, Hi } } } },
    { 187, 4, { { { Lo, B1, A0, A1 }, { B0, B1, A0, Hi }, { Lo, A1, B0, B1 }, { A0, A1, B0, Hi } } } },
    { 200, 4, { { { A0, Hi, B0, B1 }, { A0, A1, Lo, B1 }, { B0, Hi, A0, A1 }, { B0, B1, Lo, A1 } } } },
    { 188, 4, { { { Lo, B1, B0, B1 }, { B0, B1, Lo, B1 }, { Lo, A1, A0, A1 }, { A0, A1, Lo, A1 } } } },
    { 204, 5, { { { A0, A1, Lo, Hi }, { B0, B1, Lo, A1 }, { B0, B1, B0, Hi }, { B0, Hi, A0, A1 }, { B0, Hi, B0, B1 } } } },
    { 185, 5, { { { B0, B1, Lo, Hi }, { A0, A1, Lo, A1 }, { A0, A1, B0, Hi }, { Lo, A1, A0, A1 }, { Lo, A1, B0, B1 } } } },
    { 203, 5, { { { Lo, Hi, A0, A1 }, { Lo, A1, B0, B1 }, { B0, Hi, B0, B1 }, { A0, A1, B0, Hi }, { B0, B1, B0, Hi } } } },
    { 202, 5, { { { Lo, Hi, B0, B1 }, { Lo, A1, A0, A1 }, { B0, Hi, A0, A1 }, { A0, A1, Lo, A1 }, { B0, B1, Lo, A1 } } } },
} };

const TBoxGlyph* GlyphOf(uint8_t code)
{
    const auto found = std::find_if(Glyphs.begin(), Glyphs.end(), [code](const TBoxGlyph& g) { return g.Code == code; });
    return found == Glyphs.end() ? nullptr : &*found;
}

// The positions of one axis of a cell that starts at lo and is size pixels long.
std::array<int, PosCount> Positions(int lo, int size, int stroke)
{
    const int a = lo + (size - 3 * stroke) / 2;
    const int s = lo + (size - stroke) / 2;
    return { lo, a, a + stroke, a + 2 * stroke, a + 3 * stroke, lo + size, s, s + stroke };
}

} // namespace

bool IsBoxDrawingCode(uint8_t code)
{
    return GlyphOf(code) != nullptr;
}

int BoxStrokeWidth(int cellWidth)
{
    return std::max(1, static_cast<int>(std::lround(cellWidth / 9.0)));
}

std::vector<TPixelRect> BoxDrawingStrokes(uint8_t code, const TPixelRect& cell, int strokeWidth)
{
    const TBoxGlyph* glyph = GlyphOf(code);
    if (glyph == nullptr)
        return {};
    const auto x = Positions(cell.Left, cell.Width, strokeWidth);
    const auto y = Positions(cell.Top, cell.Height, strokeWidth);
    std::vector<TPixelRect> strokes;
    for (std::size_t i = 0; i < glyph->Count; ++i) {
        const TStroke& s = glyph->Strokes[i];
        strokes.push_back({x[s.X0], y[s.Y0], x[s.X1] - x[s.X0], y[s.Y1] - y[s.Y0]});
    }
    return strokes;
}
