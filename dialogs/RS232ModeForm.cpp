#include "dialogs/RS232ModeForm.h"

#include "dialogs/detail/DialogControls.h"
#include "dialogs/MessageDialog.h"
#include "link/ComPort.h"
#include "link/PortChoices.h"
#include "link/PortFailure.h"
#include "link/PortProbe.h"
#include "support/Cp437.h"
#include "support/SymbolicLink.h"
#include "support/Utils.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <set>

namespace {

// Columns of the list; the closed drop-down shows the port's name.
enum { PortColumn, DeviceColumn, ControllerColumn, ColumnCount };
// Beside the port number (Qt::UserRole) on the name: the device that opens
// it, and the device that choosing it links as that port ("" for a port).
constexpr int DeviceRole = Qt::UserRole + 1;
constexpr int LinkRole = Qt::UserRole + 2;

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// What the row of a port tells about its device: the port's own, or the
// device that choosing it links as a new port.
QString DeviceLine(const TPortChoice& choice)
{
    if (choice.LinksDevice)
        return QString::fromUtf8("Neuer Link auf ") + Text(choice.Device);
    return QString::fromUtf8("Gerät: ") + Text(ComPortTarget(choice.Number));
}

QList<QStandardItem*> Row(const TPortChoice& choice)
{
    // A port that does not exist yet is marked, so that it is not taken for one that does.
    auto* port = new QStandardItem(Text(ComPortName(choice.Number)) +
                                   (choice.LinksDevice ? QString::fromUtf8(" (neu)") : QString()));
    port->setData(choice.Number, Qt::UserRole);
    port->setData(Text(choice.Device), DeviceRole);
    port->setData(choice.LinksDevice ? Text(choice.Device) : QString(), LinkRole);
    port->setData(DeviceLine(choice), Qt::ToolTipRole);
    const QString device = Text(choice.LinksDevice ? choice.Device : ComPortTarget(choice.Number));
    auto* deviceItem = new QStandardItem(device);
    deviceItem->setData(device, Qt::ToolTipRole);
    return {port, deviceItem, new QStandardItem()};
}

constexpr const char* ProbeRunningText = "sucht …";

// The controller's type text as it answered, or why none did.
QString ProbeText(const TProbeResult& result)
{
    if (!result.Answered())
        return QString::fromUtf8("keine");
    std::string typeText = IdentityTypeText(result.Identity);
    TrimRightChar(typeText, ' ');
    return Text(ControlsAsGlyphs(Cp437ToUtf8(typeText)));
}

// Why the port in use is not among those listed.
QString MissingPortLine(int32_t number)
{
    std::string reason = OpenFailureText(ProbeComPort(number), ComPortDevice(number));
    if (reason.empty())
        reason = "nicht wählbar";
    return Text(ComPortName(number) + ": " + ComPortTarget(number) + " – " + reason);
}

// Lines that do not fit the label lose their middle; the tool tip has them whole.
void SetElidedLines(QLabel* label, const QStringList& lines)
{
    QStringList shown;
    for (const QString& line : lines)
        shown << label->fontMetrics().elidedText(line, Qt::ElideMiddle, label->contentsRect().width());
    label->setText(shown.join(QLatin1Char('\n')));
    label->setToolTip(lines.join(QLatin1Char('\n')));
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
    FProbes.clear();
}

void TRS232ModeForm::ShowEntry()
{
    FPorts->removeRows(0, FPorts->rowCount());
    int selected = -1;
    for (const TPortChoice& choice : PortChoices(FPortNumber)) {
        if (!choice.LinksDevice && choice.Number == FPortNumber)
            selected = FPorts->rowCount();
        FPorts->appendRow(Row(choice));
    }
    // The list would select its first item by itself; only the port in use is preselected.
    FComPortComboBox->setCurrentIndex(selected);
    FitListToEntries();
    ShowPortInfo();
}

void TRS232ModeForm::ShowPortInfo()
{
    const int row = FComPortComboBox->currentIndex();
    if (row < 0) {
        SetElidedLines(FPortInfoLabel, FPortNumber > 0 ? QStringList {MissingPortLine(FPortNumber)} : QStringList());
        return;
    }
    QStringList lines {FPorts->item(row, PortColumn)->toolTip()};
    const QString controller = FPorts->item(row, ControllerColumn)->text();
    if (!controller.isEmpty())
        lines << QString::fromUtf8("Steuerung: ") + controller;
    SetElidedLines(FPortInfoLabel, lines);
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

// Each device once, all at once (each waits mostly for its time-out); each
// answer is shown as it comes in.
void TRS232ModeForm::ProbeButtonClick()
{
    FProbes.clear();
    std::set<QString> devices;
    for (int row = 0; row < FPorts->rowCount(); ++row) {
        devices.insert(FPorts->item(row, PortColumn)->data(DeviceRole).toString());
        FPorts->item(row, ControllerColumn)->setText(QString::fromUtf8(ProbeRunningText));
    }
    FProbesRunning = devices.size();
    FProbeButton->setEnabled(FProbesRunning == 0);
    for (const QString& device : devices)
        FProbes.push_back(std::async(std::launch::async, [this, device] {
            const TProbeResult result = ProbeDevice(device.toStdString());
            QMetaObject::invokeMethod(this, [this, device, result] { ShowProbeResult(device, result); },
                                      Qt::QueuedConnection);
        }));
    FitListToEntries();
    ShowPortInfo();
}

void TRS232ModeForm::ShowProbeResult(const QString& device, const TProbeResult& result)
{
    for (int row = 0; row < FPorts->rowCount(); ++row)
        if (FPorts->item(row, PortColumn)->data(DeviceRole).toString() == device)
            FPorts->item(row, ControllerColumn)->setText(ProbeText(result));
    FProbeButton->setEnabled(--FProbesRunning == 0);
    FitListToEntries();
    ShowPortInfo();
}

bool TRS232ModeForm::TakeEntry()
{
    if (FComPortComboBox->currentIndex() < 0) {
        ShowMessageDialog(QStringLiteral("RS232-MODE"),
                          QString::fromUtf8("Es muss eine Schnittstelle ausgewählt sein!"), mtError, mbOK);
        return false;
    }
    const int32_t number = FComPortComboBox->currentData().toInt();
    const QString device = FComPortComboBox->currentData(LinkRole).toString();
    if (!device.isEmpty()) {
        if (const std::error_code error = ReplaceSymbolicLink(ComPortEntry(number), device.toStdString())) {
            ShowMessageDialog(QStringLiteral("RS232-MODE"),
                              Text(ComPortName(number)) + QString::fromUtf8(" konnte nicht mit ") + device +
                                  QString::fromUtf8(" verbunden werden:\r") + Text(error.message()),
                              mtError, mbOK);
            return false;
        }
    }
    FPortNumber = number;
    return true;
}
