/*
 * Builds RS232-MODE's rows from PortChoices, probes each distinct device on its own thread, and
 * commits the chosen port. Probe results come back through the UI's Post, so rows change only on
 * the window's thread. FAlive is a shared pointer whose weak copies go with each posted answer;
 * once it is reset, late answers find nothing to update. FProbesRunning counts the devices whose
 * answers are still outstanding. Probing is only false when that count reaches zero.
 */
#include "commands/PortSelection.h"

#include "link/ComPort.h"
#include "link/PortChoices.h"
#include "link/PortFailure.h"
#include "link/PortPaths.h"
#include "support/Cp437.h"
#include "support/SymbolicLink.h"
#include "support/Utils.h"

#include <set>

namespace {

const char* const ProbeRunningText = "sucht …";

// A port that does not exist yet is marked, so that it is not taken for one
// that does; its device line says what choosing it does.
TPortRow Row(const TPortChoice& choice)
{
    TPortRow row;
    row.Number = choice.Number;
    // A row that would link a new device shows the device itself; any other row shows where its
    // COM entry leads.
    row.Name = ComPortName(choice.Number) + (choice.LinksDevice ? " (neu)" : "");
    row.Device = choice.Device;
    row.DeviceText = choice.LinksDevice ? choice.Device : ComPortTarget(choice.Number);
    row.DeviceLine = choice.LinksDevice ? "Neuer Link auf " + choice.Device : "Gerät: " + row.DeviceText;
    row.LinksDevice = choice.LinksDevice;
    return row;
}

// Why the port in use is not among those listed.
std::string MissingPortLine(int32_t number)
{
    std::string reason = OpenFailureText(ProbeComPort(number), ComPortDevice(number));
    // When no open failure text explains the absence, a generic reason is used.
    if (reason.empty())
        reason = "nicht wählbar";
    return ComPortName(number) + ": " + ComPortTarget(number) + " – " + reason;
}

} // namespace

std::string ProbeControllerText(const TProbeResult& result)
{
    if (!result.Answered())
        return "keine";
    std::string typeText = IdentityTypeText(result.Identity);
    TrimRightChar(typeText, ' ');
    return ControlsAsGlyphs(Cp437ToUtf8(typeText));
}

TPortSelection::TPortSelection(TPortSelectionUI& ui, int32_t portInUse)
    : FUI(ui), FPortNumber(portInUse), FAlive(std::make_shared<TPortSelection*>(this))
{
    for (const TPortChoice& choice : PortChoices(portInUse)) {
        // Only an existing port is preselected; a row that would link a device under the same
        // number is never preselected.
        if (!choice.LinksDevice && choice.Number == portInUse)
            FPreselected = static_cast<int>(FRows.size());
        FRows.push_back(Row(choice));
    }
}

TPortSelection::~TPortSelection()
{
    // The reset comes first, so answers still queued find the selection gone. Clearing the futures
    // then waits for the running probes, because a std::async future blocks in its destructor.
    FAlive.reset();
    FProbes.clear();
}

std::vector<std::string> TPortSelection::InfoLines(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= FRows.size())
        return FPortNumber > 0 ? std::vector<std::string> {MissingPortLine(FPortNumber)} : std::vector<std::string> {};
    const TPortRow& shown = FRows[static_cast<std::size_t>(row)];
    std::vector<std::string> lines {shown.DeviceLine};
    if (!shown.Controller.empty())
        lines.push_back("Steuerung: " + shown.Controller);
    return lines;
}

void TPortSelection::Probe()
{
    if (Probing())
        return;
    // Futures of finished probes are joined here before new ones start.
    FProbes.clear();
    // Rows that share a device get one probe. For example, COM1 and a "(neu)" COM3 on the same
    // device give one probe and FProbesRunning 1.
    std::set<std::string> devices;
    for (TPortRow& row : FRows) {
        devices.insert(row.Device);
        row.Controller = ProbeRunningText;
    }
    FProbesRunning = devices.size();
    const std::weak_ptr<TPortSelection*> alive = FAlive;
    for (const std::string& device : devices)
        FProbes.push_back(std::async(std::launch::async, [ui = &FUI, alive, device] {
            const TProbeResult result = ProbeDevice(device);
            ui->Post([alive, device, result] {
                if (const auto selection = alive.lock())
                    (*selection)->TakeProbeResult(device, result);
            });
        }));
    FUI.ControllersChanged();
}

void TPortSelection::TakeProbeResult(const std::string& device, const TProbeResult& result)
{
    for (TPortRow& row : FRows)
        if (row.Device == device)
            row.Controller = ProbeControllerText(result);
    // Counted per device, matching the size of the set in Probe.
    --FProbesRunning;
    FUI.ControllersChanged();
}

bool TPortSelection::Choose(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= FRows.size()) {
        FUI.ShowPortError("Es muss eine Schnittstelle ausgewählt sein!");
        return false;
    }
    const TPortRow& chosen = FRows[static_cast<std::size_t>(row)];
    if (chosen.LinksDevice) {
        // The COM entry is pointed at the device before the number is taken. On failure
        // FPortNumber keeps its old value.
        if (const std::error_code error = ReplaceSymbolicLink(ComPortEntry(chosen.Number), chosen.Device)) {
            FUI.ShowPortError(ComPortName(chosen.Number) + " konnte nicht mit " + chosen.Device +
                              " verbunden werden:\r" + error.message());
            return false;
        }
    }
    FPortNumber = chosen.Number;
    return true;
}
