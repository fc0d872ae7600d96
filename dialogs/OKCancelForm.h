#pragma once

#include <QDialog>

class QRect;

// A dialog of fixed size that asks for one entry and is left by OK or
// Abbrechen, Enter, Escape or the title bar. The caller sets the entry, runs
// exec() and reads Accepted and the entry; the modal result is always
// Rejected and tells nothing.
class TOKCancelForm : public QDialog {
    Q_OBJECT

public:
    // True only after OK with an entry that was taken.
    bool Accepted() const { return FAccepted; }

    // Shows the caller's entry, then runs the modal loop.
    int exec() override;

protected:
    // Opens centred on the primary screen.
    TOKCancelForm(QWidget* owner, int clientWidth, int clientHeight);

    // OK, the default button, and Abbrechen; neither takes over Enter when it
    // has the focus. They follow what was created before them in the tab order.
    void AddOKCancelButtons(const QRect& ok, const QRect& cancel);

    // Puts the caller's entry into the controls.
    virtual void ShowEntry() = 0;
    // Takes the entry from the controls; false, after telling the user why,
    // when it is not valid.
    virtual bool TakeEntry() = 0;

private slots:
    void OKButtonClick();
    void CancelButtonClick();

private:
    bool FAccepted = false;
};
