#pragma once

#include "OKCancelForm.h"

#include <cstdint>

class QComboBox;
class QStandardItemModel;

// Chooses the serial port among COM1..COM9 that can be opened right now. The
// entry is PortNumber, the port in use: preselected when it is among the
// ports listed, and taken only when a port is selected. The list shows each
// port's device; "Suchen" asks every listed port for its identity and puts
// the type text of the controller that answered beside its port. A serial
// device found on the system is offered as a free COM port, which choosing
// it links to the device.
class TRS232ModeForm : public TOKCancelForm {
    Q_OBJECT

public:
    explicit TRS232ModeForm(QWidget* owner = nullptr);

    int32_t PortNumber() const { return FPortNumber; }
    void SetPortNumber(int32_t number) { FPortNumber = number; }

private slots:
    void ProbeButtonClick();

private:
    // Lists the ports that can be opened now, and the devices found.
    void ShowEntry() override;
    bool TakeEntry() override;

    QComboBox* FComPortComboBox;
    QStandardItemModel* FPorts;
    int32_t FPortNumber = 0;
};
