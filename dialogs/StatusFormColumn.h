#pragma once

#include "status/StatusFormLayout.h"
#include "status/StatusRows.h"

#include <vector>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TStatusImages;

// One column of the status window: its drop-down list of kinds above its row
// list, and the rows the list shows. The column owns both controls and
// destroys them with itself.
class TStatusFormColumn {
public:
    // Shows the controls on window at the given left edge, the list reaching
    // down as SetListBottom says; the window watches both for keys. The list is
    // empty until FillColumn.
    TStatusFormColumn(QWidget& window, int left, int listBottom, TStatusKind kind, const TStatusImages& images);
    ~TStatusFormColumn();
    TStatusFormColumn(const TStatusFormColumn&) = delete;
    TStatusFormColumn& operator=(const TStatusFormColumn&) = delete;

    // The list is created first: it comes first in the tab order, so the window
    // opens with the focus on a list, where arrow keys scroll and change no kind.
    QTreeWidget* const ListView;
    QComboBox* const ComboBox;
    TStatusKind Kind;
    // What ListView shows, row by row; updates touch only the rows that change.
    std::vector<TStatusRow> Rows;

    // The list reaches down to 3 pixels above bottom.
    void SetListBottom(int bottom);
    // Recreates the rows of Kind and makes the row topIndex the first visible one.
    void FillColumn(const TZELFile& document, int32_t topIndex);
    // Sets the rows' icons and values from the status block.
    void UpdateColumn(const TStatusBlock& status, const TZELFile& document);
    // The user picked the kind at index of the drop-down list: a list of that
    // kind from its first row, updated at once. Other indexes change nothing.
    void KindChanged(int index, const TStatusBlock& status, const TZELFile& document);
    void ScrollToRow(int32_t topIndex);
    // The first visible row, -1 when the list has none.
    int32_t TopRowIndex() const;
    // What a later column at this position starts from: Kind and TopRowIndex.
    TStatusColumnSlot Slot() const;

private:
    void ApplyRow(QTreeWidgetItem& item, const TStatusRow& row) const;

    const TStatusImages& FImages;
};
