#include "ProgramNumberForm.h"

#include "LabelFit.h"
#include "MessageDialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <limits>

namespace {

constexpr int MaxProgramNumber = std::numeric_limits<uint16_t>::max();

// The edit's text as a number (blanks around it and a sign allowed), or -1
// for anything that is not a number.
long long EnteredNumber(const QString& text)
{
    bool ok = false;
    const long long number = text.trimmed().toLongLong(&ok, 10);
    return ok ? number : -1;
}

QLabel* AddLabel(QWidget* parent, const QRect& geometry, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QPushButton* AddButton(QWidget* parent, const QRect& geometry, const char* caption)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TProgramnumberForm::TProgramnumberForm(QWidget* owner) : QDialog(owner)
{
    setFixedSize(313, 121);

    QLabel* information = AddLabel(this, {8, 8, 294, 26},
                                   "Die ZEL-Steuerung verweigert den Zugriff, weil die Programm- Nummern von "
                                   " ZEL10PROG  und  ZEL  nicht übereinstimmen.");
    information->setObjectName(QStringLiteral("InformationLabel"));
    information->setWordWrap(true);
    FitTextToLabel(information);
    QLabel* numberLabel = AddLabel(this, {64, 48, 115, 13}, "ZEL-Programm-Nummer:");
    numberLabel->setObjectName(QStringLiteral("ProgramNumberLabel"));
    FitTextToLabel(numberLabel);

    // Created before the buttons: first in the tab order, so it has the focus.
    FProgramNumberEdit = new QLineEdit(this);
    FProgramNumberEdit->setObjectName(QStringLiteral("ProgramNumberEdit"));
    FProgramNumberEdit->setGeometry(192, 48, 57, 21);
    FProgramNumberEdit->setMaxLength(5);

    QPushButton* okButton = AddButton(this, {64, 88, 81, 25}, "OK");
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &TProgramnumberForm::OKButtonClick);
    QPushButton* cancelButton = AddButton(this, {168, 88, 81, 25}, "Abbrechen");
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(cancelButton, &QPushButton::clicked, this, &TProgramnumberForm::CancelButtonClick);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int TProgramnumberForm::exec()
{
    FProgramNumberEdit->setText(QString::number(FProgramNumber));
    FProgramNumberEdit->setFocus();
    return QDialog::exec();
}

void TProgramnumberForm::OKButtonClick()
{
    const long long number = EnteredNumber(FProgramNumberEdit->text());
    if (number < 0 || number > MaxProgramNumber) {
        ShowMessageDialog(QStringLiteral("NUMBER"),
                          QString::fromUtf8("Die Programm-Nummer muss eine\rZahl zwischen 0 und ") +
                              QString::number(MaxProgramNumber) + QStringLiteral(" sein!"),
                          mtError, mbOK);
        return;
    }
    FProgramNumber = static_cast<uint16_t>(number);
    FAccepted = true;
    close();
}

void TProgramnumberForm::CancelButtonClick()
{
    close();
}
