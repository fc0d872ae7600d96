#include "RS232ModeForm.h"

#include "ComPort.h"
#include "LabelFit.h"
#include "MessageDialog.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int32_t LastListedPort = 9;

QPushButton* AddButton(QWidget* parent, const QRect& geometry, const char* caption, const char* name)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TRS232ModeForm::TRS232ModeForm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("RS232-MODE"));
    setFixedSize(185, 77);

    auto* label = new QLabel(QStringLiteral("COM-Schnittstelle:"), this);
    label->setObjectName(QStringLiteral("ComPortLabel"));
    label->setGeometry(10, 13, 87, 13);
    FitTextToLabel(label);

    // Created in tab order: OK, Abbrechen, then the list.
    QPushButton* okButton = AddButton(this, {10, 42, 80, 25}, "OK", "OKButton");
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &TRS232ModeForm::OKButtonClick);
    QPushButton* cancelButton = AddButton(this, {95, 42, 80, 25}, "Abbrechen", "CancelButton");
    connect(cancelButton, &QPushButton::clicked, this, &TRS232ModeForm::CancelButtonClick);

    FComPortComboBox = new QComboBox(this);
    FComPortComboBox->setObjectName(QStringLiteral("ComPortComboBox"));
    FComPortComboBox->setGeometry(104, 10, 70, 21);
    FComPortComboBox->setEditable(false);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int TRS232ModeForm::exec()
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
    return QDialog::exec();
}

void TRS232ModeForm::OKButtonClick()
{
    if (FComPortComboBox->currentIndex() < 0) {
        ShowMessageDialog(QStringLiteral("RS232-MODE"),
                          QString::fromUtf8("Es muss eine Schnittstelle ausgewählt sein!"), mtError, mbOK);
        return;
    }
    FPortNumber = FComPortComboBox->currentData().toInt();
    FAccepted = true;
    close();
}

void TRS232ModeForm::CancelButtonClick()
{
    close();
}
