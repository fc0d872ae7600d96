/*
 * Base of the fixed-size entry dialogs. exec shows the entry first, and OK closes the form only
 * when the subclass takes the entry, which sets FAccepted.
 */
#include "dialogs/OKCancelForm.h"

#include "dialogs/detail/DialogControls.h"

#include <QPushButton>

TOKCancelForm::TOKCancelForm(QWidget* owner, int clientWidth, int clientHeight) : QDialog(owner)
{
    setFixedSize(clientWidth, clientHeight);
    CentreOnPrimaryScreen(this);
}

void TOKCancelForm::AddOKCancelButtons(const QRect& ok, const QRect& cancel)
{
    QPushButton* okButton = AddButton(this, ok, QStringLiteral("OK"), QStringLiteral("OKButton"));
    // With auto-default off, Enter goes to the default OK button whichever button has the focus.
    okButton->setAutoDefault(false);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &TOKCancelForm::OKButtonClick);
    QPushButton* cancelButton = AddButton(this, cancel, QStringLiteral("Abbrechen"), QStringLiteral("CancelButton"));
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, &TOKCancelForm::CancelButtonClick);
}

int TOKCancelForm::exec()
{
    ShowEntry();
    return QDialog::exec();
}

void TOKCancelForm::OKButtonClick()
{
    if (!TakeEntry())
        return;
    FAccepted = true;
    // Closing this way leaves the modal result Rejected, so callers read Accepted instead.
    close();
}

void TOKCancelForm::CancelButtonClick()
{
    close();
}
