#include "StatusForm.h"

#include "StatusFormRedrawOff.h"
#include "StatusGeometry.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int NameColumnWidth = 60;
constexpr int ValueColumnWidth = 70;
constexpr int ControlGap = 5;

QComboBox* CreateKindList(QWidget& parent, TStatusKind kind)
{
    auto* comboBox = new QComboBox(&parent);
    for (int k = 0; k < StatusKindCount; ++k)
        comboBox->addItem(QString::fromStdString(StatusKindCaption(k)));
    comboBox->setCurrentIndex(kind);
    return comboBox;
}

// A report-style list: no root decoration, no header, read-only, scrolled by
// whole rows so that the scroll position is the index of the first visible row.
QTreeWidget* CreateRowList(QWidget& parent)
{
    auto* list = new QTreeWidget(&parent);
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true);
    list->setColumnCount(2);
    list->setColumnWidth(0, NameColumnWidth);
    list->setColumnWidth(1, ValueColumnWidth);
    list->setIconSize(QSize(16, 16));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformRowHeights(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    return list;
}

} // namespace

void TStatusForm::AddColumn()
{
    const int p = FColumns.Count();
    if (p >= StatusFormSlotCount)
        return;
    const TStatusColumnSlot slot = FLayout.Columns[p];
    auto column = std::make_unique<TStatusFormColumn>(CreateKindList(*this, slot.Kind), CreateRowList(*this),
                                                      slot.Kind);
    QComboBox& comboBox = *column->ComboBox;
    QTreeWidget& list = *column->ListView;
    comboBox.setGeometry(ColumnLeft(p), ControlGap, StatusColumnWidth, comboBox.sizeHint().height());
    list.setGeometry(ColumnLeft(p), comboBox.geometry().bottom() + 1 + ControlGap, StatusColumnWidth, 0);
    list.resize(StatusColumnWidth, ListHeight(list));
    comboBox.installEventFilter(this);
    list.installEventFilter(this);
    comboBox.show();
    list.show();
    FillColumn(*column, slot.Kind, slot.TopIndex);
    UpdateColumn(*column);
    connect(&comboBox, &QComboBox::currentIndexChanged, this,
            [this, box = &comboBox](int index) { KindChanged(box, index); });
    FColumns.Add(std::move(column));
}

// The slot keeps the column's kind and scroll position for a later AddColumn.
void TStatusForm::RemoveLastColumn()
{
    if (FColumns.Count() == 0)
        return;
    const int p = FColumns.Count() - 1;
    TStatusFormColumn& column = *FColumns[p];
    FLayout.Columns[p] = {column.Kind, TopRowIndex(*column.ListView)};
    QWidget* focus = focusWidget();
    if (focus != nullptr && (focus == column.ComboBox || focus == column.ListView))
        focus->clearFocus();
    FColumns.Delete(p);
}

void TStatusForm::AdjustColumnCount()
{
    const int n = std::min(ColumnsFitting(width()), StatusMaxColumns);
    while (FColumns.Count() < n)
        AddColumn();
    while (FColumns.Count() > n)
        RemoveLastColumn();
}

void TStatusForm::FillColumn(TStatusFormColumn& column, TStatusKind kind, int32_t topIndex)
{
    std::vector<TStatusRow> rows = StatusRowNames(kind, *Document);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const TStatusRow& row : rows) {
        auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(row.Name)});
        ApplyRow(*item, row);
        items.append(item);
    }
    TRedrawOff redrawOff(*column.ListView);
    column.ListView->clear();
    column.ListView->addTopLevelItems(items);
    column.Rows = std::move(rows);
    // Clearing leaves the list's scroll position as it was; a fill starts at the top.
    ScrollToRow(*column.ListView, std::max(topIndex, 0));
}

// Only rows that change are touched. Qt gathers their areas into one paint of
// the list after the update, which is what an update bracket is for; switching
// the list's updates off and on would repaint all of it at every poll instead.
void TStatusForm::UpdateColumn(TStatusFormColumn& column)
{
    std::vector<TStatusRow> rows = column.Rows;
    UpdateStatusRows(rows, column.Kind, FStatus, *Document);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ImageIndex != column.Rows[i].ImageIndex || rows[i].Value != column.Rows[i].Value)
            ApplyRow(*column.ListView->topLevelItem(static_cast<int>(i)), rows[i]);
    column.Rows = std::move(rows);
}

void TStatusForm::UpdateAllColumns()
{
    for (const auto& column : FColumns)
        UpdateColumn(*column);
}

void TStatusForm::ApplyRow(QTreeWidgetItem& item, const TStatusRow& row) const
{
    if (row.HasValue)
        item.setText(1, QString::fromStdString(row.Value));
    const bool hasImage = row.ImageIndex >= 0 && row.ImageIndex < static_cast<int>(FImages.size());
    item.setIcon(0, hasImage ? FImages[static_cast<std::size_t>(row.ImageIndex)] : FNoImage);
}

// Scrolled by whole rows, the list shows the given row first, or its last page
// when fewer rows follow it than fit.
void TStatusForm::ScrollToRow(QTreeWidget& list, int32_t topIndex)
{
    const int count = list.topLevelItemCount();
    if (count == 0)
        return;
    const int row = std::clamp(topIndex, 0, count - 1);
    list.scrollToItem(list.topLevelItem(row), QAbstractItemView::PositionAtTop);
}

int32_t TStatusForm::TopRowIndex(const QTreeWidget& list)
{
    if (list.topLevelItemCount() == 0)
        return -1;
    return list.verticalScrollBar()->value();
}

void TStatusForm::KindChanged(QComboBox* comboBox, int index)
{
    for (const auto& column : FColumns) {
        if (column->ComboBox != comboBox)
            continue;
        if (index >= 0 && index < StatusKindCount) {
            column->Kind = static_cast<TStatusKind>(index);
            FillColumn(*column, column->Kind, -1);
            UpdateColumn(*column);
        }
        return;
    }
}
