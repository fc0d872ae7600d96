/*
 * Builds the text grid for one watch poll. It holds an identity row with the poll's clock time and
 * the controller's identity texts, then a state line, then one block of cells per kind placed by
 * LayOutWatch, and on the last row a note of the kinds that did not fit. WatchKinds measures each
 * kind's row count and widest cell so the layout can size the blocks. DrawWatch then fills each
 * block column by column. All widths are counted in UTF-8 characters rather than bytes, because
 * cells carry glyphs such as the on/off dots.
 */
#include "tools/zelctl/WatchScreen.h"

#include "status/ControllerState.h"
#include "support/Cp437.h"

#include <algorithm>
#include <cstdio>

namespace {

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx), so "I01 ●" is 7 bytes but 5
// characters.
int Characters(const std::string& utf8)
{
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string ControllerText(const std::string& bytes)
{
    std::string text = ControlsAsGlyphs(Cp437ToUtf8(bytes));
    // For an empty or all-space text, find_last_not_of gives npos, npos + 1 wraps to 0, and
    // erase(0) leaves the text empty.
    return text.erase(text.find_last_not_of(' ') + 1);
}

std::string IdentityLine(const TIdentityBlock& identity, const std::string& timestamp)
{
    // A timestamp of 23 or more characters keeps only characters 11 to 22, the hh:mm:ss.mmm part
    // of an ISO form "YYYY-MM-DDThh:mm:ss.mmm"; a shorter one is shown whole.
    const std::string clock = timestamp.size() >= 23 ? timestamp.substr(11, 12) : timestamp;
    return clock + "  " + ControllerText(IdentityTypeText(identity)) + "  " +
           ControllerText(IdentitySecondText(identity));
}

std::string StateLine(const TIdentityBlock& identity)
{
    char state[24];
    // The 24 bytes hold "Zustand 0x", two hex digits, ": " and the terminating NUL, 15 bytes in
    // all.
    std::snprintf(state, sizeof state, "Zustand 0x%02X: ", identity[0]);
    return state + ControllerStateText(ControllerStateOf(identity));
}

void DrawBlock(TTextGrid& grid, const TWatchBlock& block, const std::vector<TStatusRow>& rows)
{
    grid.Put(block.Left, TWatchLayout::CaptionRow, StatusKindCaption(block.Kind).substr(1));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows fill a block's columns top to bottom; with RowsPerColumn 8, row 10 lands in column
        // 1 at row 2, drawn at Left + CellWidth + 1.
        const int column = static_cast<int>(i) / block.RowsPerColumn;
        const int row = static_cast<int>(i) % block.RowsPerColumn;
        grid.Put(block.Left + column * (block.CellWidth + 1), TWatchLayout::FirstCellRow + row,
                 WatchCell(rows[i], block.Kind));
    }
}

// The identity row: the identity at the left, status at the right. Where
// both do not fit, the identity gives way after a word.
void PutIdentityRow(TTextGrid& grid, const std::string& identity, const std::string& status)
{
    if (status.empty()) {
        grid.Put(0, TWatchLayout::IdentityRow, identity);
        return;
    }
    // The status is capped at the grid width, so at worst it starts at column 0. The identity gets
    // what is left minus a two-column gap, e.g. 80 - 10 - 2 = 68, and is left out when nothing is
    // left.
    const int statusWidth = std::min(Characters(status), grid.Columns());
    if (const int room = grid.Columns() - statusWidth - 2; room > 0)
        grid.Put(0, TWatchLayout::IdentityRow, SplitAtWidth(identity, room).first);
    grid.Put(grid.Columns() - statusWidth, TWatchLayout::IdentityRow, status);
}

} // namespace

std::string WatchCell(const TStatusRow& row, TStatusKind kind)
{
    std::string cell = row.Name;
    // Constants get no on/off glyph; any value follows after one space, decoded from CP437 with
    // control bytes shown as glyphs and, unlike the identity texts, not trimmed.
    if (kind != skConstant)
        cell += row.On ? " \u25CF" : " \u00B7";
    if (row.HasValue)
        cell += " " + ControlsAsGlyphs(Cp437ToUtf8(row.Value));
    return cell;
}

std::vector<TWatchKind> WatchKinds(const TStatusReportRows& rows, const std::vector<TStatusKind>& kinds)
{
    std::vector<TWatchKind> watchKinds;
    for (const TStatusKind kind : kinds) {
        int width = 0;
        for (const TStatusRow& row : rows[kind])
            width = std::max(width, Characters(WatchCell(row, kind)));
        // A kind with no rows gets width 0.
        watchKinds.push_back({kind, static_cast<int>(rows[kind].size()), width});
    }
    return watchKinds;
}

TTextGrid DrawWatch(const TIdentityBlock& identity, const TStatusReportRows& rows,
                    const std::vector<TStatusKind>& kinds, const std::string& timestamp, TTerminalSize size,
                    const std::string& status)
{
    const TWatchLayout layout = LayOutWatch(WatchKinds(rows, kinds), size);
    TTextGrid grid(size.Columns, size.Rows);
    PutIdentityRow(grid, IdentityLine(identity, timestamp), status);
    grid.Put(0, TWatchLayout::StateRow, StateLine(identity));
    for (const TWatchBlock& block : layout.Blocks)
        DrawBlock(grid, block, rows[block.Kind]);
    // The note goes on the last row only when that row lies at or below the first cell row, so on
    // a very short terminal it never covers the identity, state or caption rows.
    if (size.Rows > TWatchLayout::FirstCellRow)
        grid.Put(0, size.Rows - 1, HiddenKindsNote(layout.Hidden));
    return grid;
}
