/*
 * The program-number dialog, built on TOKCancelForm. ShowEntry puts the stored number into the
 * edit. TakeEntry parses the edit and keeps the number only from 0 to 65535. ShowRefusedEntry
 * rewrites the explanation when a typed number was refused as well.
 */
#include "dialogs/ProgramNumberForm.h"

#include "dialogs/detail/DialogControls.h"
#include "dialogs/detail/LabelFit.h"
#include "dialogs/MessageDialog.h"

#include <QLabel>
#include <QLineEdit>

#include <limits>

namespace {

// 65535, the largest value FProgramNumber can hold.
constexpr int MaxProgramNumber = std::numeric_limits<uint16_t>::max();

// The edit's text as a number (blanks around it and a sign allowed), or -1
// for anything that is not a number.
long long EnteredNumber(const QString& text)
{
    bool ok = false;
    // The text is trimmed and read in base 10: " 42 " gives 42, "+7" gives 7, "-3" gives -3, and
    // "abc" or "" gives -1.
    const long long number = text.trimmed().toLongLong(&ok, 10);
    return ok ? number : -1;
}

} // namespace

TProgramnumberForm::TProgramnumberForm(QWidget* owner) : TOKCancelForm(owner, 313, 121)
{
    FInformationLabel = AddFittedLabel(this, {8, 8, 294, 26},
                   QString::fromUtf8("Die ZEL-Steuerung verweigert den Zugriff, weil die Programm- Nummern von "
                                     " ZEL10PROG  und  ZEL  nicht übereinstimmen."),
                   QStringLiteral("InformationLabel"), true);
    AddFittedLabel(this, {64, 48, 115, 13}, QStringLiteral("ZEL-Programm-Nummer:"),
                   QStringLiteral("ProgramNumberLabel"));

    // Created before the buttons: first in the tab order, so it has the focus.
    FProgramNumberEdit = new QLineEdit(this);
    FProgramNumberEdit->setObjectName(QStringLiteral("ProgramNumberEdit"));
    FProgramNumberEdit->setGeometry(192, 48, 57, 21);
    // Five characters hold 65535 but also "99999" or "-1234", which TakeEntry still rejects.
    FProgramNumberEdit->setMaxLength(5);

    AddOKCancelButtons({64, 88, 81, 25}, {168, 88, 81, 25});
}

void TProgramnumberForm::ShowRefusedEntry(uint16_t number)
{
    FInformationLabel->setText(QString::fromUtf8("Die ZEL-Steuerung hat auch die Programm-Nummer ") +
                               QString::number(number) +
                               QString::fromUtf8(" abgelehnt: Sie stimmt nicht mit der Nummer der ZEL überein."));
    // The label is refitted for the longer text, because AddFittedLabel fitted the font only to
    // the first text.
    FitTextToLabel(FInformationLabel);
}

void TProgramnumberForm::ShowEntry()
{
    FProgramNumberEdit->setText(QString::number(FProgramNumber));
    FProgramNumberEdit->setFocus();
}

bool TProgramnumberForm::TakeEntry()
{
    const long long number = EnteredNumber(FProgramNumberEdit->text());
    // This catches negative input, including the -1 for non-numbers, as well as values above
    // 65535. After the message the form stays open.
    if (number < 0 || number > MaxProgramNumber) {
        ShowMessageDialog(QStringLiteral("NUMBER"),
                          QString::fromUtf8("Die Programm-Nummer muss eine\rZahl zwischen 0 und ") +
                              QString::number(MaxProgramNumber) + QStringLiteral(" sein!"),
                          mtError, mbOK);
        return false;
    }
    FProgramNumber = static_cast<uint16_t>(number);
    return true;
}
