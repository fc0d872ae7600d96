/*
 * Models a terminal screen as a grid of UTF-8 characters and writes escape sequences that bring a
 * terminal from one grid to the next. Put fills cells one character at a time, clipped at the
 * edges. GridChanges compares two grids cell by cell and writes only the changed runs, or redraws
 * everything after a size change.
 */
#include "tools/zelctl/TextGrid.h"

namespace {

std::string CursorTo(int column, int row)
{
    // ANSI cursor positions start at 1, while the grid counts from 0.
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// The length of the UTF-8 character that starts with this byte.
std::size_t CharacterLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    // Continuation bytes and ASCII both count as length 1, so a stray continuation byte becomes a
    // cell of its own.
    return lead >= 0xC0 ? 2 : 1;
}

} // namespace

TTextGrid::TTextGrid(int columns, int rows)
    : FColumns(columns), FRows(rows), FCells(static_cast<std::size_t>(columns * rows), " ")
{
}

void TTextGrid::Put(int column, int row, const std::string& utf8)
{
    if (row < 0 || row >= FRows)
        return;
    for (std::size_t at = 0; at < utf8.size() && column < FColumns; ++column) {
        const std::size_t length = CharacterLength(static_cast<unsigned char>(utf8[at]));
        // Characters left of column 0 are consumed but not stored, so text that starts off the
        // grid is cut on the left.
        if (column >= 0)
            FCells[Index(column, row)] = utf8.substr(at, length);
        at += length;
    }
}

std::string TTextGrid::Line(int row) const
{
    std::string line;
    for (int column = 0; column < FColumns; ++column)
        line += Cell(column, row);
    // For an all-blank row, find_last_not_of gives npos, npos + 1 wraps to 0, and the whole line
    // is erased.
    return line.erase(line.find_last_not_of(' ') + 1);
}

std::string GridChanges(const TTextGrid* before, const TTextGrid& after)
{
    if (!before || before->Columns() != after.Columns() || before->Rows() != after.Rows()) {
        // Home the cursor and clear the screen, then write every row at its own position.
        std::string out = "\x1b[H\x1b[2J";
        for (int row = 0; row < after.Rows(); ++row)
            out += CursorTo(0, row) + after.Line(row);
        return out;
    }
    std::string out;
    for (int row = 0; row < after.Rows(); ++row)
        for (int column = 0; column < after.Columns(); ++column) {
            if (before->Cell(column, row) == after.Cell(column, row))
                continue;
            out += CursorTo(column, row);
            // One cursor move covers a whole run of changed cells; the outer ++column then skips
            // the unchanged cell that ended the run.
            for (; column < after.Columns() && before->Cell(column, row) != after.Cell(column, row); ++column)
                out += after.Cell(column, row);
        }
    return out;
}

std::pair<std::string, std::string> SplitAtWidth(const std::string& utf8, int width)
{
    int characters = 0;
    std::size_t lastBlank = std::string::npos;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
            continue; // inside a character
        if (utf8[i] == ' ')
            lastBlank = i; // also the one just past the edge
        // Only lead bytes are counted. For "ab cd" with a width of 4, the cut comes at 'd', the
        // fifth character, and the last blank at index 2 gives {"ab", "cd"}.
        if (characters++ < width)
            continue;
        if (lastBlank == std::string::npos)
            return {utf8.substr(0, i), utf8.substr(i)};
        return {utf8.substr(0, lastBlank), utf8.substr(lastBlank + 1)};
    }
    return {utf8, std::string()};
}
