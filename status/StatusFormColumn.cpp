/*
 * Holds a status column's two controls and its kind; destroying the column deletes both controls.
 */
#include "StatusFormColumn.h"

#include <QComboBox>
#include <QTreeWidget>

TStatusFormColumn::TStatusFormColumn(QComboBox* comboBox, QTreeWidget* listView, TStatusKind kind)
    : ComboBox(comboBox), ListView(listView), Kind(kind)
{
}

TStatusFormColumn::~TStatusFormColumn()
{
    delete ComboBox;
    delete ListView;
}
