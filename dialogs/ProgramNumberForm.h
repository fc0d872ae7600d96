#pragma once

#include "dialogs/OKCancelForm.h"

#include <cstdint>

class QLabel;
class QLineEdit;

// Asks for the controller's program number after the controller refused a
// read request. The caller sets the caption ("LOAD" or "VERIFY"); the entry is
// ProgramNumber, taken only when it is a number from 0 to 65535.
class TProgramnumberForm : public TOKCancelForm {
    Q_OBJECT

public:
    explicit TProgramnumberForm(QWidget* owner = nullptr);

    uint16_t ProgramNumber() const { return FProgramNumber; }
    void SetProgramNumber(uint16_t number) { FProgramNumber = number; }
    // The controller refused number too, which the user typed last time: the
    // explanation says so instead of repeating itself.
    void ShowRefusedEntry(uint16_t number);

private:
    void ShowEntry() override;
    bool TakeEntry() override;

    QLabel* FInformationLabel;
    QLineEdit* FProgramNumberEdit;
    uint16_t FProgramNumber = 0;
};
