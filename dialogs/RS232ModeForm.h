#pragma once

#include "dialogs/OKCancelForm.h"

#include <cstdint>
#include <future>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTreeView;
struct TProbeResult;

// Chooses the serial port among COM1..COM9 that can be opened right now. The
// entry is PortNumber, the port in use: preselected when it is among the
// ports listed, and taken only when a port is selected. The list shows each
// port's device; "Suchen" asks every listed port for its identity and puts
// the type text of the controller that answered beside its port as each
// answer comes in. A serial device found on the system is offered as a new
// COM port, which choosing it links to the device. Below the list, a line
// tells the chosen port's device and controller, or why the port in use is
// not listed.
class TRS232ModeForm : public TOKCancelForm {
    Q_OBJECT

public:
    explicit TRS232ModeForm(QWidget* owner = nullptr);
    // Waits for probes still running, so that no device stays open.
    ~TRS232ModeForm() override;

    int32_t PortNumber() const { return FPortNumber; }
    void SetPortNumber(int32_t number) { FPortNumber = number; }

private slots:
    void ProbeButtonClick();
    void ShowPortInfo();

private:
    // Lists the ports that can be opened now, and the devices found.
    void ShowEntry() override;
    bool TakeEntry() override;

    void ShowProbeResult(const QString& device, const TProbeResult& result);
    // Widens the list to its entries, as far as the screen allows.
    void FitListToEntries();

    QComboBox* FComPortComboBox;
    QTreeView* FListView;
    QStandardItemModel* FPorts;
    QLabel* FPortInfoLabel;
    QPushButton* FProbeButton;
    int32_t FPortNumber = 0;
    std::vector<std::future<void>> FProbes;
    std::size_t FProbesRunning = 0;
};
