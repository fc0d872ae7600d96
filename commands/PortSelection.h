#pragma once

#include "link/PortProbe.h"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

// One row of RS232-MODE's list (texts in UTF-8).
struct TPortRow {
    int32_t Number = 0;      // n of COMn
    std::string Name;        // "COMn", marked " (neu)" for a device that choosing links as COMn
    std::string Device;      // what is opened, and asked by a probe
    std::string DeviceText;  // the device column: where the port leads, or the device found
    std::string DeviceLine;  // "Gerät: ..." or "Neuer Link auf ..."
    bool LinksDevice = false;
    std::string Controller;  // "" until a probe; then "sucht …", "keine" or the type text
};

// What RS232-MODE's window shows and asks besides its list.
class TPortSelectionUI {
public:
    virtual ~TPortSelectionUI() = default;

    // An error message with the caption "RS232-MODE" ("\r" breaks its
    // lines); the window stays open.
    virtual void ShowPortError(const std::string& text) = 0;
    // A probe has started or one of its answers has come in: the rows'
    // Controller texts and Probing have changed.
    virtual void ControllersChanged() = 0;
    // Runs task later on the window's own thread. Called from the probes'
    // threads; a task posted after the window has gone may be dropped.
    virtual void Post(std::function<void()> task) = 0;
};

// RS232-MODE's list and choice. The entry is the port in use: preselected
// when it is among the ports listed, and the choice only when OK takes a row.
class TPortSelection {
public:
    // Lists the ports that can be opened now, and the serial devices found
    // (PortChoices). ui outlives the selection.
    TPortSelection(TPortSelectionUI& ui, int32_t portInUse);
    // Waits for probes still running, so that no device stays open; their
    // answers are dropped.
    ~TPortSelection();
    TPortSelection(const TPortSelection&) = delete;
    TPortSelection& operator=(const TPortSelection&) = delete;

    const std::vector<TPortRow>& Rows() const { return FRows; }
    // The row of the port in use; -1 when it is not listed.
    int Preselected() const { return FPreselected; }
    // The lines below the list for the row chosen: its device line and its
    // controller once probed. Without a row (-1): why the port in use is not
    // listed ("COM5: /dev/ttyUSB0 – fehlt"), or nothing without a port.
    std::vector<std::string> InfoLines(int row) const;

    // "Suchen": every device listed is asked once, all at once (each waits
    // mostly for its time-out); its rows read "sucht …" until its answer
    // comes in through Post. Nothing while a probe runs.
    void Probe();
    bool Probing() const { return FProbesRunning > 0; }

    // OK with row chosen (-1 for none): true when PortNumber is the port
    // chosen, a new device linked as that port first; false once the user
    // has been told why not.
    bool Choose(int row);
    int32_t PortNumber() const { return FPortNumber; }

private:
    void TakeProbeResult(const std::string& device, const TProbeResult& result);

    TPortSelectionUI& FUI;
    int32_t FPortNumber;
    std::vector<TPortRow> FRows;
    int FPreselected = -1;
    std::size_t FProbesRunning = 0;
    std::vector<std::future<void>> FProbes;
    // Answers posted to the window check it, on the window's thread, so that
    // none reaches a selection that has gone.
    std::shared_ptr<TPortSelection*> FAlive;
};

// The controller column for a probe's result: the type text as the
// controller answered it, or "keine".
std::string ProbeControllerText(const TProbeResult& result);
