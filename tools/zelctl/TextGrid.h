#pragma once

#include <string>
#include <utility>
#include <vector>

// What a terminal shows: rows of character cells, each holding one UTF-8
// character (a blank when nothing was put there).
class TTextGrid {
public:
    TTextGrid(int columns, int rows);

    int Columns() const { return FColumns; }
    int Rows() const { return FRows; }
    const std::string& Cell(int column, int row) const { return FCells[Index(column, row)]; }
    // Puts text's characters from column on, cut at the right edge; a row
    // outside the grid takes nothing.
    void Put(int column, int row, const std::string& utf8);
    // A row as text, trailing blanks removed.
    std::string Line(int row) const;

private:
    std::size_t Index(int column, int row) const { return static_cast<std::size_t>(row * FColumns + column); }

    int FColumns;
    int FRows;
    std::vector<std::string> FCells;
};

// What turns a terminal showing before into one showing after: for each run
// of changed cells its cursor position and new characters; the whole grid,
// after clearing the screen, when there is no before or its size differs.
std::string GridChanges(const TTextGrid* before, const TTextGrid& after);

// UTF-8 text cut to at most width characters, after its last blank within
// them where it has one (the blank dropped), and the rest.
std::pair<std::string, std::string> SplitAtWidth(const std::string& utf8, int width);
