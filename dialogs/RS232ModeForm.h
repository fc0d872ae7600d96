#pragma once

#include "commands/PortSelection.h"
#include "dialogs/OKCancelForm.h"

#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTreeView;

// RS232-MODE's window on TPortSelection: the ports that can be opened now in
// a drop-down list whose open list shows each port's device and, after
// "Suchen", its controller; below it the selection's info lines, elided to
// the window's width. The entry is PortNumber, the port in use.
class TRS232ModeForm : public TOKCancelForm, private TPortSelectionUI {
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

    void ShowPortError(const std::string& text) override;
    void ControllersChanged() override;
    void Post(std::function<void()> task) override;

    // The controller column as the selection has it.
    void ShowControllers();
    // Widens the list to its entries, as far as the screen allows.
    void FitListToEntries();

    QComboBox* FComPortComboBox;
    QTreeView* FListView;
    QStandardItemModel* FPorts;
    QLabel* FPortInfoLabel;
    QPushButton* FProbeButton;
    int32_t FPortNumber = 0;
    std::unique_ptr<TPortSelection> FSelection;
};
