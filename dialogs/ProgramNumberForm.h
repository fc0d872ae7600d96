#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;

// Asks for the controller's program number after the controller refused a
// read request. The caller sets the caption ("LOAD" or "VERIFY") and
// ProgramNumber, runs exec() and reads Accepted and ProgramNumber; the modal
// result is always Rejected and tells nothing.
class TProgramnumberForm : public QDialog {
    Q_OBJECT

public:
    explicit TProgramnumberForm(QWidget* owner = nullptr);

    uint16_t ProgramNumber() const { return FProgramNumber; }
    void SetProgramNumber(uint16_t number) { FProgramNumber = number; }
    // True only after OK with a valid number.
    bool Accepted() const { return FAccepted; }

    // Puts ProgramNumber into the edit, then runs the modal loop.
    int exec() override;

private slots:
    void OKButtonClick();
    void CancelButtonClick();

private:
    QLineEdit* FProgramNumberEdit;
    uint16_t FProgramNumber = 0;
    bool FAccepted = false;
};
