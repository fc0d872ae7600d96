#pragma once

#include "OKCancelForm.h"

#include <cstdint>

class QComboBox;

// Chooses the serial port among COM1..COM9 that can be opened right now. The
// entry is PortNumber, the port in use: preselected when it is among the
// ports listed, and taken only when a port is selected.
class TRS232ModeForm : public TOKCancelForm {
    Q_OBJECT

public:
    explicit TRS232ModeForm(QWidget* owner = nullptr);

    int32_t PortNumber() const { return FPortNumber; }
    void SetPortNumber(int32_t number) { FPortNumber = number; }

private:
    // Lists the ports that can be opened now.
    void ShowEntry() override;
    bool TakeEntry() override;

    QComboBox* FComPortComboBox;
    int32_t FPortNumber = 0;
};
