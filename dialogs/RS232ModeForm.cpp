#include "RS232ModeForm.h"

#include "ComPort.h"
#include "DialogControls.h"
#include "MessageDialog.h"

#include <QComboBox>

namespace {

constexpr int32_t LastListedPort = 9;

} // namespace

TRS232ModeForm::TRS232ModeForm(QWidget* owner) : TOKCancelForm(owner, 185, 77)
{
    setWindowTitle(QStringLiteral("RS232-MODE"));
    AddFittedLabel(this, {10, 13, 87, 13}, QStringLiteral("COM-Schnittstelle:"), QStringLiteral("ComPortLabel"));

    // Created in tab order: OK, Abbrechen, then the list.
    AddOKCancelButtons({10, 42, 80, 25}, {95, 42, 80, 25});

    FComPortComboBox = new QComboBox(this);
    FComPortComboBox->setObjectName(QStringLiteral("ComPortComboBox"));
    FComPortComboBox->setGeometry(104, 10, 70, 21);
    FComPortComboBox->setEditable(false);
}

void TRS232ModeForm::ShowEntry()
{
    FComPortComboBox->clear();
    int selected = -1;
    for (int32_t n = 1; n <= LastListedPort; ++n) {
        if (!ComPortExists(n))
            continue;
        if (n == FPortNumber)
            selected = FComPortComboBox->count();
        FComPortComboBox->addItem(QString::fromStdString(ComPortName(n)), n);
    }
    // The list would select its first item by itself; only the port in use is preselected.
    FComPortComboBox->setCurrentIndex(selected);
}

bool TRS232ModeForm::TakeEntry()
{
    if (FComPortComboBox->currentIndex() < 0) {
        ShowMessageDialog(QStringLiteral("RS232-MODE"),
                          QString::fromUtf8("Es muss eine Schnittstelle ausgewählt sein!"), mtError, mbOK);
        return false;
    }
    FPortNumber = FComPortComboBox->currentData().toInt();
    return true;
}
