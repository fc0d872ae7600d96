/*
 * Places each status kind's cell block side by side within the terminal's size, dropping kinds
 * that do not fit. Each block first gets as few columns as the available height allows; then the
 * widest blocks are removed until the total width fits, and the remaining blocks get their left
 * positions. The hidden kinds are named in the last row, with a note that lists their --kinds
 * letters.
 */
#include "tools/zelctl/WatchLayout.h"

#include "status/StatusKinds.h"

#include <algorithm>

namespace {

constexpr int BlockGap = 2;

// Caption width: the kind's name without its leading blank.
int CaptionWidth(TStatusKind kind)
{
    return static_cast<int>(StatusKindCaption(kind).size()) - 1;
}

TWatchBlock Block(const TWatchKind& kind, int height)
{
    // Columns = ceil(RowCount / height) and rows per column = ceil(RowCount / columns): 20 rows at
    // a height of 8 give 3 columns of 7 rows.
    const int columns = kind.RowCount == 0 ? 0 : (kind.RowCount + height - 1) / height;
    const int rowsPerColumn = columns == 0 ? 0 : (kind.RowCount + columns - 1) / columns;
    return {kind.Kind, 0, kind.CellWidth, columns, rowsPerColumn};
}

int BlockWidth(const TWatchBlock& block)
{
    // Three columns with a cell width of 10 take 3 * 11 - 1 = 32 characters, unless the caption is
    // wider.
    return std::max(block.Columns * (block.CellWidth + 1) - 1, CaptionWidth(block.Kind));
}

int TotalWidth(const std::vector<TWatchBlock>& blocks)
{
    int width = 0;
    for (const TWatchBlock& block : blocks)
        width += BlockWidth(block) + BlockGap;
    return width - BlockGap;
}

} // namespace

TWatchLayout LayOutWatch(const std::vector<TWatchKind>& kinds, TTerminalSize size)
{
    TWatchLayout layout;
    layout.Size = size;
    // Rows for cells: below the captions, above the last row.
    const int height = size.Rows - TWatchLayout::FirstCellRow - 1;
    if (height < 1) {
        for (const TWatchKind& kind : kinds)
            layout.Hidden.push_back(kind.Kind);
        return layout;
    }
    for (const TWatchKind& kind : kinds)
        layout.Blocks.push_back(Block(kind, height));
    while (!layout.Blocks.empty() && TotalWidth(layout.Blocks) > size.Columns) {
        // Among equally wide blocks, max_element picks the first one, so ties drop the earlier
        // kind.
        const auto widest = std::max_element(layout.Blocks.begin(), layout.Blocks.end(),
                                             [](const TWatchBlock& a, const TWatchBlock& b) {
                                                 return BlockWidth(a) < BlockWidth(b);
                                             });
        layout.Hidden.push_back(widest->Kind);
        layout.Blocks.erase(widest);
    }
    int left = 0;
    for (TWatchBlock& block : layout.Blocks) {
        block.Left = left;
        left += BlockWidth(block) + BlockGap;
    }
    // Named in the order they were chosen.
    std::vector<TStatusKind> hidden;
    for (const TWatchKind& kind : kinds)
        if (std::find(layout.Hidden.begin(), layout.Hidden.end(), kind.Kind) != layout.Hidden.end())
            hidden.push_back(kind.Kind);
    layout.Hidden = hidden;
    return layout;
}

std::string HiddenKindsNote(const std::vector<TStatusKind>& hidden)
{
    if (hidden.empty())
        return std::string();
    std::string names;
    std::string letters;
    for (const TStatusKind kind : hidden) {
        // Captions lose their leading blank; the letters are joined by commas with no blanks, so
        // they can be passed straight to --kinds.
        names += (names.empty() ? "" : ", ") + StatusKindCaption(kind).substr(1);
        letters += (letters.empty() ? "" : ",") + std::string(1, StatusKindLetter(kind));
    }
    return "Kein Platz für " + names + ": Terminal vergrößern oder --kinds " + letters;
}
