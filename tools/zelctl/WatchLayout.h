#pragma once

#include "status/StatusDecode.h"

#include <string>
#include <vector>

// A terminal's size in character cells.
struct TTerminalSize {
    int Columns = 80;
    int Rows = 24;
};

// A kind to lay out: its rows and the width of the widest of its cells.
struct TWatchKind {
    TStatusKind Kind;
    int RowCount;
    int CellWidth;
};

// Where a kind's block stands: its caption in the caption row at Left, its
// cells below in Columns columns of up to RowsPerColumn cells, one blank
// between two columns.
struct TWatchBlock {
    TStatusKind Kind;
    int Left;
    int CellWidth;
    int Columns;
    int RowsPerColumn;
};

// The view of status --watch: identity and time in row 0 and the
// controller's state in row 1, always; the kinds' captions in CaptionRow and
// their cells below, side by side; in the last row the kinds that did not fit
// (Hidden), named with how to show them.
struct TWatchLayout {
    static constexpr int IdentityRow = 0;
    static constexpr int StateRow = 1;
    static constexpr int CaptionRow = 3;
    static constexpr int FirstCellRow = 4;
    TTerminalSize Size;
    std::vector<TWatchBlock> Blocks;
    std::vector<TStatusKind> Hidden;
};

// Lays the kinds out in the order given, each as narrow as the height
// allows. When they do not all fit the width, the widest are left out, one
// by one, until the rest fits.
TWatchLayout LayOutWatch(const std::vector<TWatchKind>& kinds, TTerminalSize size);
// The last row's text: "" when every kind is shown.
std::string HiddenKindsNote(const std::vector<TStatusKind>& hidden);
