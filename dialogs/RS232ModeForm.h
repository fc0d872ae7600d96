#pragma once

#include <QDialog>

#include <cstdint>

class QComboBox;

// Chooses the serial port among COM1..COM9 that can be opened right now. The
// caller sets PortNumber (the port in use), runs exec() and reads Accepted
// and PortNumber; the modal result is always Rejected and tells nothing.
class TRS232ModeForm : public QDialog {
    Q_OBJECT

public:
    explicit TRS232ModeForm(QWidget* owner = nullptr);

    int32_t PortNumber() const { return FPortNumber; }
    void SetPortNumber(int32_t number) { FPortNumber = number; }
    // True only after OK with a port selected.
    bool Accepted() const { return FAccepted; }

    // Lists the ports that can be opened now, preselects PortNumber when it is
    // among them, then runs the modal loop.
    int exec() override;

private slots:
    void OKButtonClick();
    void CancelButtonClick();

private:
    QComboBox* FComPortComboBox;
    int32_t FPortNumber = 0;
    bool FAccepted = false;
};
