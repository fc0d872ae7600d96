#include "dialogs/StatusFormColumn.h"

#include "dialogs/detail/RedrawOff.h"
#include "dialogs/StatusImages.h"
#include "status/StatusGeometry.h"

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

TStatusFormColumn::TStatusFormColumn(QWidget& window, int left, int listBottom, TStatusKind kind,
                                     const TStatusImages& images)
    : ListView(CreateRowList(window)), ComboBox(CreateKindList(window, kind)), Kind(kind), FImages(images)
{
    ComboBox->setGeometry(left, ControlGap, StatusColumnWidth, ComboBox->sizeHint().height());
    ListView->setGeometry(left, ComboBox->geometry().bottom() + 1 + ControlGap, StatusColumnWidth, 0);
    SetListBottom(listBottom);
    ComboBox->installEventFilter(&window);
    ListView->installEventFilter(&window);
    ComboBox->show();
    ListView->show();
}

TStatusFormColumn::~TStatusFormColumn()
{
    delete ComboBox;
    delete ListView;
}

void TStatusFormColumn::SetListBottom(int bottom)
{
    ListView->resize(ListView->width(), std::max(0, bottom - ListView->y() - 3));
}

void TStatusFormColumn::FillColumn(const TZELFile& document, int32_t topIndex)
{
    std::vector<TStatusRow> rows = StatusRowNames(Kind, document);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const TStatusRow& row : rows) {
        auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(row.Name)});
        ApplyRow(*item, row);
        items.append(item);
    }
    TRedrawOff redrawOff(*ListView);
    ListView->clear();
    ListView->addTopLevelItems(items);
    Rows = std::move(rows);
    // Clearing leaves the list's scroll position as it was; a fill starts at the top.
    ScrollToRow(std::max(topIndex, 0));
}

// Only rows that change are touched. Qt gathers their areas into one paint of
// the list after the update, which is what an update bracket is for; switching
// the list's updates off and on would repaint all of it at every poll instead.
void TStatusFormColumn::UpdateColumn(const TStatusBlock& status, const TZELFile& document)
{
    std::vector<TStatusRow> rows = Rows;
    UpdateStatusRows(rows, Kind, status, document);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ImageIndex != Rows[i].ImageIndex || rows[i].Value != Rows[i].Value)
            ApplyRow(*ListView->topLevelItem(static_cast<int>(i)), rows[i]);
    Rows = std::move(rows);
}

void TStatusFormColumn::KindChanged(int index, const TStatusBlock& status, const TZELFile& document)
{
    if (index < 0 || index >= StatusKindCount)
        return;
    Kind = static_cast<TStatusKind>(index);
    FillColumn(document, -1);
    UpdateColumn(status, document);
}

void TStatusFormColumn::ApplyRow(QTreeWidgetItem& item, const TStatusRow& row) const
{
    if (row.HasValue)
        item.setText(1, QString::fromStdString(row.Value));
    item.setIcon(0, FImages.Icon(row.ImageIndex));
}

// Scrolled by whole rows, the list shows the given row first, or its last page
// when fewer rows follow it than fit.
void TStatusFormColumn::ScrollToRow(int32_t topIndex)
{
    const int count = ListView->topLevelItemCount();
    if (count == 0)
        return;
    const int row = std::clamp(topIndex, 0, count - 1);
    ListView->scrollToItem(ListView->topLevelItem(row), QAbstractItemView::PositionAtTop);
}

int32_t TStatusFormColumn::TopRowIndex() const
{
    if (ListView->topLevelItemCount() == 0)
        return -1;
    return ListView->verticalScrollBar()->value();
}

TStatusColumnSlot TStatusFormColumn::Slot() const
{
    return {Kind, TopRowIndex()};
}
