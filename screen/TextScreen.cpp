/*
 * Keeps the 80 x 25 character grid as a flat list of cells, row by row. Every write goes through
 * Paint, which stamps the current colour pair onto the cell, so colours must be set before drawing
 * or writing. Positions given by callers are checked by RequireInside or by the cursor setters and
 * raise EInvalidCoords. Lines are clipped to the grid, and WriteText advances the cursor, running
 * on from row to row.
 */
#include "screen/TextScreen.h"

#include <algorithm>
#include <memory>

namespace {

constexpr uint8_t HorizontalSingle = 196;
constexpr uint8_t HorizontalDouble = 205;
constexpr uint8_t VerticalSingle = 179;
constexpr uint8_t VerticalDouble = 186;

} // namespace

EInvalidCoords::EInvalidCoords() : ETextScreen("Es wurden ungültige Koordinaten angegeben.") {}

TTextScreenData::TTextScreenData()
{
    CreateCells();
}

void TTextScreenData::SetCursorX(int32_t x)
{
    if (x < 0 || x >= FColumns)
        throw EInvalidCoords();
    FCursorX = x;
}

void TTextScreenData::SetCursorY(int32_t y)
{
    if (y < 0 || y >= FRows)
        throw EInvalidCoords();
    FCursorY = y;
}

void TTextScreenData::CreateCells()
{
    // Rebuilds all Columns x Rows cells, blanks them with the current colours and puts the cursor
    // at the top left.
    FCells.Clear();
    for (int32_t i = 0; i < FColumns * FRows; ++i)
        FCells.Add(std::make_unique<TTextScreenCharacter>());
    ClearScreen();
    FCursorX = 0;
    FCursorY = 0;
}

void TTextScreenData::ClearScreen()
{
    for (int32_t i = 0; i < FCells.Count(); ++i)
        Paint(i, ' ');
}

TTextScreenCharacter& TTextScreenData::CellAt(int32_t x, int32_t y)
{
    RequireInside(x, y);
    return *FCells[x + y * FColumns];
}

const TTextScreenCharacter& TTextScreenData::CellAt(int32_t x, int32_t y) const
{
    RequireInside(x, y);
    return *FCells[x + y * FColumns];
}

void TTextScreenData::DrawHorizontalLine(int32_t x, int32_t y, int32_t length, bool isDouble)
{
    RequireInside(x, y);
    // The length is clipped at the right edge, for example x 75 with length 10 paints columns
    // 75..79. A length of 0 or less paints nothing.
    const int32_t count = std::min(length, FColumns - x);
    for (int32_t i = 0; i < count; ++i)
        Paint(x + i + y * FColumns, isDouble ? HorizontalDouble : HorizontalSingle);
}

void TTextScreenData::DrawVerticalLine(int32_t x, int32_t y, int32_t length, bool isDouble)
{
    RequireInside(x, y);
    const int32_t count = std::min(length, FRows - y);
    for (int32_t i = 0; i < count; ++i)
        Paint(x + (y + i) * FColumns, isDouble ? VerticalDouble : VerticalSingle);
}

void TTextScreenData::WriteText(const std::string& text)
{
    // After the last cell has been filled the cursor is (0, 25), so start is 2000, one past last.
    // The count is then 0 and nothing is written.
    const int64_t start = int64_t { FCursorY } * FColumns + FCursorX;
    const int64_t last = int64_t { FColumns } * FRows - 1;
    // For example, with the cursor at (78, 24), start is 1998 and two cells remain, so "abc"
    // writes two bytes and leaves the cursor at (0, 25).
    const int64_t count = std::min<int64_t>(static_cast<int64_t>(text.size()), last - start + 1);
    for (int64_t i = 0; i < count; ++i) {
        Paint(static_cast<int32_t>(start + i), static_cast<uint8_t>(text[static_cast<std::size_t>(i)]));
        if (++FCursorX == FColumns) {
            FCursorX = 0;
            ++FCursorY;
        }
    }
}

void TTextScreenData::RequireInside(int32_t x, int32_t y) const
{
    if (x < 0 || x >= FColumns || y < 0 || y >= FRows)
        throw EInvalidCoords();
}

void TTextScreenData::Paint(int32_t index, uint8_t character)
{
    // Paint checks no bounds; every caller computes an index already inside the grid.
    TTextScreenCharacter& cell = *FCells[index];
    cell.Character = character;
    cell.ForegroundColor = FForegroundColor;
    cell.BackgroundColor = FBackgroundColor;
}
