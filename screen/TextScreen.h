#pragma once

#include "support/Exception.h"
#include "support/ObjectList.h"

#include <cstdint>
#include <string>

// A Windows colour value: red in the lowest byte, then green, then blue.
using TColorValue = uint32_t;

class ETextScreen : public Exception {
public:
    using Exception::Exception;
};

class EInvalidCoords : public ETextScreen {
public:
    EInvalidCoords();
};

// One cell of the character grid; the character is a code page 437 byte.
struct TTextScreenCharacter {
    uint8_t Character = 0;
    TColorValue ForegroundColor = 0;
    TColorValue BackgroundColor = 0;
};

// The character grid of a text-mode screen with a write cursor and the pair of
// colours given to every cell written from now on. It draws nothing itself.
class TTextScreenData {
public:
    TTextScreenData();
    TTextScreenData(const TTextScreenData&) = delete;
    TTextScreenData& operator=(const TTextScreenData&) = delete;

    int32_t Columns() const { return FColumns; }
    int32_t Rows() const { return FRows; }
    const std::string& FontName() const { return FFontName; }
    int32_t FontSize() const { return FFontSize; }
    void SetFontSize(int32_t points) { FFontSize = points; }

    TColorValue ForegroundColor() const { return FForegroundColor; }
    TColorValue BackgroundColor() const { return FBackgroundColor; }
    void SetForegroundColor(TColorValue color) { FForegroundColor = color; }
    void SetBackgroundColor(TColorValue color) { FBackgroundColor = color; }

    // The setters raise EInvalidCoords for a position outside the grid. After
    // WriteText has filled the last cell, CursorY equals Rows.
    int32_t CursorX() const { return FCursorX; }
    int32_t CursorY() const { return FCursorY; }
    void SetCursorX(int32_t x);
    void SetCursorY(int32_t y);

    // Row by row: the cell of column x, row y has index x + y * Columns.
    const TObjectList<TTextScreenCharacter>& Cells() const { return FCells; }

    void CreateCells();
    void ClearScreen();
    TTextScreenCharacter& CellAt(int32_t x, int32_t y);
    const TTextScreenCharacter& CellAt(int32_t x, int32_t y) const;

    // Lines are cut at the edge of the grid and never move the cursor.
    void DrawHorizontalLine(int32_t x, int32_t y, int32_t length, bool isDouble);
    void DrawVerticalLine(int32_t x, int32_t y, int32_t length, bool isDouble);

    // Writes from the cursor on, running on from row to row; what would pass
    // the last cell is dropped. No byte has a special meaning.
    void WriteText(const std::string& text);

private:
    void RequireInside(int32_t x, int32_t y) const;
    void Paint(int32_t index, uint8_t character);

    const int32_t FColumns = 80;
    const int32_t FRows = 25;
    const std::string FFontName = "Terminal";
    int32_t FFontSize = 14;
    TColorValue FForegroundColor = 12632256;
    TColorValue FBackgroundColor = 0;
    int32_t FCursorX = 0;
    int32_t FCursorY = 0;
    TObjectList<TTextScreenCharacter> FCells;
};
