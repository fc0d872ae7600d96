#pragma once

#include "StatusDecode.h"

#include <vector>

class QComboBox;
class QTreeWidget;

// One column of the status window: its drop-down list of kinds, its row list
// and the rows the list shows. The column owns both controls and destroys them
// with itself.
class TStatusFormColumn {
public:
    TStatusFormColumn(QComboBox* comboBox, QTreeWidget* listView, TStatusKind kind);
    ~TStatusFormColumn();
    TStatusFormColumn(const TStatusFormColumn&) = delete;
    TStatusFormColumn& operator=(const TStatusFormColumn&) = delete;

    QComboBox* const ComboBox;
    QTreeWidget* const ListView;
    TStatusKind Kind;
    // What ListView shows, row by row; updates touch only the rows that change.
    std::vector<TStatusRow> Rows;
};
