#include "dialogs/RS232ModeForm.h"

#include "dialogs/detail/DialogControls.h"
#include "dialogs/MessageDialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>

namespace {

// Columns of the list; the closed drop-down shows the port's name.
enum { PortColumn, DeviceColumn, ControllerColumn, ColumnCount };

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The port's tool tip is its device line; the device's, the device whole.
QList<QStandardItem*> Row(const TPortRow& row)
{
    auto* port = new QStandardItem(Text(row.Name));
    port->setData(Text(row.DeviceLine), Qt::ToolTipRole);
    auto* device = new QStandardItem(Text(row.DeviceText));
    device->setData(Text(row.DeviceText), Qt::ToolTipRole);
    return {port, device, new QStandardItem(Text(row.Controller))};
}

// Lines that do not fit the label lose their middle; the tool tip has them whole.
void SetElidedLines(QLabel* label, const std::vector<std::string>& lines)
{
    QStringList shown;
    QStringList whole;
    for (const std::string& line : lines) {
        whole << Text(line);
        shown << label->fontMetrics().elidedText(whole.back(), Qt::ElideMiddle, label->contentsRect().width());
    }
    label->setText(shown.join(QLatin1Char('\n')));
    label->setToolTip(whole.join(QLatin1Char('\n')));
}

} // namespace

TRS232ModeForm::TRS232ModeForm(QWidget* owner) : TOKCancelForm(owner, 270, 107)
{
    setWindowTitle(QStringLiteral("RS232-MODE"));
    AddFittedLabel(this, {10, 13, 87, 13}, QStringLiteral("COM-Schnittstelle:"), QStringLiteral("ComPortLabel"));

    // Created in tab order: OK, Abbrechen, then the list and Suchen.
    AddOKCancelButtons({10, 72, 80, 25}, {95, 72, 80, 25});

    FPorts = new QStandardItemModel(0, ColumnCount, this);
    FPorts->setHorizontalHeaderLabels(
        {QStringLiteral("Port"), QString::fromUtf8("Gerät"), QStringLiteral("Steuerung")});
    FListView = new QTreeView(this);
    FListView->setRootIsDecorated(false);
    FListView->setTextElideMode(Qt::ElideMiddle);
    FListView->header()->setStretchLastSection(true);

    FComPortComboBox = new QComboBox(this);
    FComPortComboBox->setObjectName(QStringLiteral("ComPortComboBox"));
    FComPortComboBox->setGeometry(104, 10, 156, 21);
    FComPortComboBox->setEditable(false);
    FComPortComboBox->setModel(FPorts);
    FComPortComboBox->setView(FListView);
    connect(FComPortComboBox, &QComboBox::currentIndexChanged, this, &TRS232ModeForm::ShowPortInfo);

    FPortInfoLabel = new QLabel(this);
    FPortInfoLabel->setObjectName(QStringLiteral("PortInfoLabel"));
    FPortInfoLabel->setGeometry(10, 38, 250, 28);
    FPortInfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    FProbeButton = AddButton(this, {180, 72, 80, 25}, QStringLiteral("&Suchen"), QStringLiteral("ProbeButton"));
    FProbeButton->setAutoDefault(false);
    connect(FProbeButton, &QPushButton::clicked, this, &TRS232ModeForm::ProbeButtonClick);
}

TRS232ModeForm::~TRS232ModeForm()
{
    FSelection.reset();
}

void TRS232ModeForm::ShowEntry()
{
    TPortSelectionUI& ui = *this;
    FSelection = std::make_unique<TPortSelection>(ui, FPortNumber);
    FPorts->removeRows(0, FPorts->rowCount());
    for (const TPortRow& row : FSelection->Rows())
        FPorts->appendRow(Row(row));
    // The list would select its first item by itself; only the port in use is preselected.
    FComPortComboBox->setCurrentIndex(FSelection->Preselected());
    FitListToEntries();
    ShowPortInfo();
}

void TRS232ModeForm::ShowPortInfo()
{
    if (FSelection)
        SetElidedLines(FPortInfoLabel, FSelection->InfoLines(FComPortComboBox->currentIndex()));
}

void TRS232ModeForm::FitListToEntries()
{
    const QAbstractItemView* view = FListView; // where the column size hint is public
    int needed[ColumnCount] = {};
    int width = 2 * FListView->frameWidth() + FListView->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < ColumnCount; ++column) {
        needed[column] = std::max(view->sizeHintForColumn(column), FListView->header()->sectionSizeHint(column));
        width += needed[column];
    }
    // Beyond the screen's width the devices lose their middle; their tool tips keep them whole.
    const int available = screen() ? screen()->availableGeometry().width() : width;
    if (width > available) {
        const int cut = std::min(width - available, needed[DeviceColumn] - FListView->header()->sectionSizeHint(DeviceColumn));
        needed[DeviceColumn] -= std::max(cut, 0);
        width -= std::max(cut, 0);
    }
    for (int column = 0; column + 1 < ColumnCount; ++column) // the last one takes the rest
        FListView->setColumnWidth(column, needed[column]);
    FListView->setMinimumWidth(width);
}

void TRS232ModeForm::ProbeButtonClick()
{
    FSelection->Probe();
}

void TRS232ModeForm::ControllersChanged()
{
    ShowControllers();
    FProbeButton->setEnabled(!FSelection->Probing());
    FitListToEntries();
    ShowPortInfo();
}

void TRS232ModeForm::ShowControllers()
{
    const std::vector<TPortRow>& rows = FSelection->Rows();
    for (std::size_t row = 0; row < rows.size(); ++row)
        FPorts->item(static_cast<int>(row), ControllerColumn)->setText(Text(rows[row].Controller));
}

// Queued to this window, so that an answer that comes in after it has gone is dropped.
void TRS232ModeForm::Post(std::function<void()> task)
{
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void TRS232ModeForm::ShowPortError(const std::string& text)
{
    ShowMessageDialog(QStringLiteral("RS232-MODE"), Text(text), mtError, mbOK);
}

bool TRS232ModeForm::TakeEntry()
{
    if (!FSelection->Choose(FComPortComboBox->currentIndex()))
        return false;
    FPortNumber = FSelection->PortNumber();
    return true;
}
