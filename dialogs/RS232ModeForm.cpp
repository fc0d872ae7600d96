#include "RS232ModeForm.h"

#include "ComPort.h"
#include "Cp437.h"
#include "DialogControls.h"
#include "MessageDialog.h"
#include "PortChoices.h"
#include "PortProbe.h"
#include "SymbolicLink.h"
#include "Utils.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

namespace {

// Columns of the list; the closed drop-down shows the port's name.
enum { PortColumn, DeviceColumn, ControllerColumn };
// Beside the port number (Qt::UserRole) on the name: the device that opens
// it, and the device that choosing it links as that port ("" for a port).
constexpr int DeviceRole = Qt::UserRole + 1;
constexpr int LinkRole = Qt::UserRole + 2;

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

QList<QStandardItem*> Row(const TPortChoice& choice)
{
    auto* port = new QStandardItem(Text(ComPortName(choice.Number)));
    port->setData(choice.Number, Qt::UserRole);
    port->setData(Text(choice.Device), DeviceRole);
    port->setData(choice.LinksDevice ? Text(choice.Device) : QString(), LinkRole);
    const std::string device = choice.LinksDevice ? choice.Device : ComPortTarget(choice.Number);
    return {port, new QStandardItem(Text(device)), new QStandardItem()};
}

// The controller's type text as it answered, or why none did.
QString ProbeText(const TProbeResult& result)
{
    if (!result.Answered())
        return QString::fromUtf8("keine Steuerung");
    std::string typeText = IdentityTypeText(result.Identity);
    TrimRightChar(typeText, ' ');
    return Text(ControlsAsGlyphs(Cp437ToUtf8(typeText)));
}

} // namespace

TRS232ModeForm::TRS232ModeForm(QWidget* owner) : TOKCancelForm(owner, 270, 77)
{
    setWindowTitle(QStringLiteral("RS232-MODE"));
    AddFittedLabel(this, {10, 13, 87, 13}, QStringLiteral("COM-Schnittstelle:"), QStringLiteral("ComPortLabel"));

    // Created in tab order: OK, Abbrechen, then the list and Suchen.
    AddOKCancelButtons({10, 42, 80, 25}, {95, 42, 80, 25});

    FPorts = new QStandardItemModel(0, 3, this);
    FPorts->setHorizontalHeaderLabels(
        {QStringLiteral("Port"), QString::fromUtf8("Gerät"), QStringLiteral("Steuerung")});
    auto* view = new QTreeView(this);
    view->setRootIsDecorated(false);
    view->setMinimumWidth(420);
    view->header()->setStretchLastSection(true);

    FComPortComboBox = new QComboBox(this);
    FComPortComboBox->setObjectName(QStringLiteral("ComPortComboBox"));
    FComPortComboBox->setGeometry(104, 10, 70, 21);
    FComPortComboBox->setEditable(false);
    FComPortComboBox->setModel(FPorts);
    FComPortComboBox->setView(view);

    QPushButton* probe = AddButton(this, {180, 42, 80, 25}, QStringLiteral("&Suchen"), QStringLiteral("ProbeButton"));
    probe->setAutoDefault(false);
    connect(probe, &QPushButton::clicked, this, &TRS232ModeForm::ProbeButtonClick);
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
}

void TRS232ModeForm::ProbeButtonClick()
{
    std::vector<std::string> devices;
    for (int row = 0; row < FPorts->rowCount(); ++row)
        devices.push_back(FPorts->item(row, PortColumn)->data(DeviceRole).toString().toStdString());
    const std::vector<TProbeResult> results = ProbeDevices(devices);
    for (int row = 0; row < FPorts->rowCount(); ++row)
        FPorts->item(row, ControllerColumn)->setText(ProbeText(results[static_cast<std::size_t>(row)]));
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
