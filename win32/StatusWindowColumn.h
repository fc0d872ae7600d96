#pragma once

#include "document/ZELFile.h"
#include "status/StatusFormLayout.h"
#include "status/StatusRows.h"

#include <windows.h>

#include <commctrl.h>

#include <vector>

// The control ids of a column's drop-down list of kinds, by column index.
constexpr int StatusKindListId = 100;
constexpr int StatusRowListId = 200;

// One column of the status window: its drop-down list of kinds above its
// report-style list of rows, and the rows that list shows. The column owns
// both controls and destroys them with itself.
class TStatusWindowColumn {
public:
    // Places the controls on window in column index, the list reaching down
    // as SetListBottom says, its icons from images (owned by the window). The
    // list is empty until FillColumn.
    TStatusWindowColumn(HWND window, int index, int listBottom, TStatusKind kind, HIMAGELIST images);
    ~TStatusWindowColumn();
    TStatusWindowColumn(const TStatusWindowColumn&) = delete;
    TStatusWindowColumn& operator=(const TStatusWindowColumn&) = delete;

    HWND ListView() const { return FListView; }
    TStatusKind Kind() const { return FKind; }

    // The list reaches down to 3 pixels above bottom.
    void SetListBottom(int bottom);
    // Recreates the rows of Kind and makes the row topIndex the first visible one.
    void FillColumn(const TZELFile& document, int32_t topIndex);
    // Sets the rows' icons and values from the status block; only rows that change are touched.
    void UpdateColumn(const TStatusBlock& status, const TZELFile& document);
    // The user picked a kind in the drop-down list: a list of that kind from
    // its first row, updated at once.
    void KindChanged(const TStatusBlock& status, const TZELFile& document);
    // What a later column at this position starts from: Kind and the first visible row.
    TStatusColumnSlot Slot() const;

private:
    void ApplyRow(int index, const TStatusRow& row) const;
    void ScrollToRow(int32_t topIndex) const;
    int32_t TopRowIndex() const;

    HWND FListView;
    HWND FComboBox;
    TStatusKind FKind;
    std::vector<TStatusRow> FRows;
};
