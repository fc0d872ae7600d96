#include "dialogs/VerifyResultsForm.h"

#include "document/ImageMap.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include <algorithm>

EVerifyResultsFormInvalidIndex::EVerifyResultsFormInvalidIndex()
    : EVerifyResultsForm("Es wurde ein ungültiger Index angegeben.")
{
}

TVerifyResultsForm::TVerifyResultsForm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("VERIFY"));
    setFixedSize(244, 322);

    FInformationLabel = new QLabel(QStringLiteral("Dieser Vergleich war negativ!"), this);
    FInformationLabel->setObjectName(QStringLiteral("InformationLabel"));
    FInformationLabel->setGeometry(10, 10, 224, 20);
    FInformationLabel->setAlignment(Qt::AlignCenter);

    CreateResultsListView();
    CreateItemsListView();
    CreateNoteLabel();

    FOKButton = new QPushButton(QStringLiteral("OK"), this);
    FOKButton->setObjectName(QStringLiteral("OKButton"));
    FOKButton->setGeometry(82, 289, 80, 25);
    FOKButton->setDefault(true);
    connect(FOKButton, &QPushButton::clicked, this, &TVerifyResultsForm::OKButtonClick);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Hidden until items are given; then beside the list of regions, placed by
// ArrangeItemsArea.
void TVerifyResultsForm::CreateItemsListView()
{
    FItemsLabel = new QLabel(this);
    FItemsLabel->setObjectName(QStringLiteral("ItemsLabel"));
    FItemsLabel->hide();
    FItemsListView = new QTreeWidget(this);
    FItemsListView->setObjectName(QStringLiteral("ItemsListView"));
    FItemsListView->setRootIsDecorated(false);
    FItemsListView->setHeaderLabels({QStringLiteral("Element"), QStringLiteral("Datei"), QStringLiteral("Steuerung")});
    FItemsListView->setColumnWidth(0, 170);
    FItemsListView->setColumnWidth(1, 215);
    FItemsListView->hide();
    connect(FResultsListView, &QTreeWidget::currentItemChanged, this, &TVerifyResultsForm::ShowRegionItems);
}

// Hidden until a note is given; then above the items, placed by
// ArrangeItemsArea.
void TVerifyResultsForm::CreateNoteLabel()
{
    FNoteLabel = new QLabel(this);
    FNoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    FNoteLabel->setWordWrap(true);
    FNoteLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FNoteLabel->hide();
}

void TVerifyResultsForm::SetNote(const QString& note)
{
    FNoteLabel->setText(note);
}

void TVerifyResultsForm::CreateResultsListView()
{
    FResultsListView = new QTreeWidget(this);
    FResultsListView->setObjectName(QStringLiteral("ResultsListView"));
    FResultsListView->setGeometry(Spacing, 34, 224, 247);
    FResultsListView->setRootIsDecorated(false);
    FResultsListView->setHeaderLabels({QStringLiteral("Bereich"), QStringLiteral("Ergebnis")});
    FResultsListView->header()->setStretchLastSection(false);
    FResultsListView->setColumnWidth(0, 140);
    FResultsListView->setColumnWidth(1, 80);
    // The mark is a narrow bar, so that "verschieden" keeps its whole width.
    FResultsListView->setIconSize(QSize(4, 12));
    // Rows just high enough that every region is in view at once, without a
    // scroll bar that would hide the last ones and cover the results.
    const int rowHeight = (FResultsListView->height() - 2 * FResultsListView->frameWidth() -
                           FResultsListView->header()->sizeHint().height()) / RegionCount;
    for (int region = 0; region < RegionCount; ++region) {
        auto* row = new QTreeWidgetItem(FResultsListView, {QString::fromStdString(RegionName(region)), QString()});
        for (int column = 0; column < 2; ++column)
            row->setSizeHint(column, QSize(0, rowHeight));
    }
}

QString TVerifyResultsForm::ResultText(bool differs)
{
    return differs ? QStringLiteral("verschieden") : QStringLiteral("identisch");
}

void TVerifyResultsForm::CheckIndex(int index)
{
    if (index < 0 || index >= RegionCount)
        throw EVerifyResultsFormInvalidIndex();
}

void TVerifyResultsForm::SetRegionResult(int index, bool differs)
{
    CheckIndex(index);
    FDiffers[static_cast<std::size_t>(index)] = differs;
}

void TVerifyResultsForm::SetRegionItems(int index, const std::vector<TImageItem>& items)
{
    CheckIndex(index);
    FItems[static_cast<std::size_t>(index)] = items;
}

int TVerifyResultsForm::exec()
{
    for (int region = 0; region < RegionCount; ++region)
        ShowResult(*FResultsListView->topLevelItem(region), FDiffers[static_cast<std::size_t>(region)]);
    const auto withItems = std::find_if(FItems.begin(), FItems.end(), [](const auto& items) { return !items.empty(); });
    if (withItems != FItems.end()) {
        ShowItemsArea();
        FResultsListView->setCurrentItem(
            FResultsListView->topLevelItem(static_cast<int>(std::distance(FItems.begin(), withItems))));
    }
    return QDialog::exec();
}

// The dialog becomes resizable, as large as it likes to be where the screen
// has room and never smaller than its minimum, which fits a screen of
// 1366 x 768 at 150 %; the items take the room beside the list of regions.
void TVerifyResultsForm::ShowItemsArea()
{
    WidenResultsToTheirTexts();
    FItemsLabel->show();
    FItemsListView->show();
    FNoteLabel->setVisible(!FNoteLabel->text().isEmpty());
    setMinimumSize(ItemsMinimumSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize size = ItemsPreferredSize;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        size = size.boundedTo(available.size() - FrameAllowance).expandedTo(ItemsMinimumSize);
        resize(size);
        move(available.center() - rect().center());
    } else {
        resize(size);
    }
    ArrangeItemsArea();
}

// With room to spare, no region name nor result is cut, whatever the font.
// The rows' fixed heights hide their widths from the view, so the texts are
// measured here; the padding holds the view's margins (and the mark).
void TVerifyResultsForm::WidenResultsToTheirTexts()
{
    const QFontMetrics metrics = FResultsListView->fontMetrics();
    const int paddings[] = {TextPadding, TextPadding + FResultsListView->iconSize().width() + TextPadding};
    int width = 2 * FResultsListView->frameWidth();
    for (int column = 0; column < 2; ++column) {
        int widest = FResultsListView->columnWidth(column);
        for (int region = 0; region < RegionCount; ++region)
            widest = std::max(widest, metrics.horizontalAdvance(FResultsListView->topLevelItem(region)->text(column)) +
                                          paddings[column]);
        FResultsListView->setColumnWidth(column, widest);
        width += widest;
    }
    FResultsListView->resize(width, FResultsListView->height());
}

void TVerifyResultsForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (FItemsListView->isVisibleTo(this))
        ArrangeItemsArea();
}

// The list of regions keeps its place and size, the information centred
// above it; the note, if any, and below it the items' list take the rest of
// the width and the height above the OK button.
void TVerifyResultsForm::ArrangeItemsArea()
{
    const QRect regions = FResultsListView->geometry();
    FInformationLabel->setGeometry(regions.left(), Spacing, regions.width(), 20);
    const int left = regions.right() + 1 + Spacing;
    const int itemsWidth = width() - left - Spacing;
    const int buttonTop = height() - Spacing - FOKButton->height();
    FItemsLabel->setGeometry(left, Spacing, itemsWidth, 20);
    int itemsTop = regions.top();
    if (FNoteLabel->isVisibleTo(this)) {
        const int noteHeight = FNoteLabel->heightForWidth(itemsWidth);
        FNoteLabel->setGeometry(left, itemsTop, itemsWidth, noteHeight);
        itemsTop += noteHeight + Spacing;
    }
    FItemsListView->setGeometry(left, itemsTop, itemsWidth, buttonTop - Spacing - itemsTop);
    FOKButton->move((width() - FOKButton->width()) / 2, buttonTop);
}

// The items of the region chosen: name, the file's and the controller's value.
void TVerifyResultsForm::ShowRegionItems(QTreeWidgetItem* row)
{
    FItemsListView->clear();
    const int region = row ? FResultsListView->indexOfTopLevelItem(row) : -1;
    if (region < 0)
        return;
    const auto& items = FItems[static_cast<std::size_t>(region)];
    FItemsLabel->setText(QString::fromStdString(RegionName(region)) + QStringLiteral(": ") +
                         ResultText(FDiffers[static_cast<std::size_t>(region)]));
    for (const TImageItem& item : items) {
        const QStringList texts {QString::fromStdString(item.Name), QString::fromStdString(item.FileValue),
                                 QString::fromStdString(item.ControllerValue)};
        auto* line = new QTreeWidgetItem(FItemsListView, texts);
        for (int column = 0; column < texts.size(); ++column)
            line->setToolTip(column, texts[column]);
    }
}

// A differing region stands out at a glance: a red mark beside its result on a
// reddish row, where an identical one has a green mark on the list's background.
void TVerifyResultsForm::ShowResult(QTreeWidgetItem& row, bool differs)
{
    row.setText(1, ResultText(differs));
    row.setData(1, Qt::DecorationRole, differs ? DifferentMark : IdenticalMark);
    for (int column = 0; column < 2; ++column)
        row.setBackground(column, differs ? QBrush(DifferentRow) : QBrush());
}

void TVerifyResultsForm::OKButtonClick()
{
    close();
}
