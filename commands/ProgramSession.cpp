/*
 * Keeps the session's settings, port and data folder across a run. Start reads the settings file,
 * then records the port and folder as they began so Finish can tell whether they changed. Finish
 * writes both back into the settings lines before saving.
 */
#include "commands/ProgramSession.h"

#include "support/Paths.h"

#include <utility>

namespace {

const char* const SettingsFaultConsequence = ".\r\rEs gelten die Standardwerte. Die Datei bleibt, wie sie ist, bis "
                                             "sich Port oder Datenordner ändern; dann wird sie als "
                                             "ZEL9PROG.INI.bak aufbewahrt.";

} // namespace

TProgramSession::TProgramSession(TSessionUI& ui, std::function<TClockReading()> clock)
    : FUI(ui), FClock(std::move(clock)), FLink(FPort)
{
}

void TProgramSession::Start()
{
    TSettingsFile file = ReadSettingsFile(SettingsFileName());
    FSettings = std::move(file.Lines);
    FSettingsForm = file.Form;
    FDataFolder = InitDataFolder(FSettings, CurrentInstallation().DataFolder);
    FPort.SetPortNumber(PortNumberFromSettings(FSettings));
    FStartPortNumber = FPort.PortNumber();
    FStartDataFolder = FDataFolder;
    // The warning comes before InitProgram builds anything from the defaults.
    if (file.Form == TSettingsForm::Unsound)
        FUI.ShowMessage("?", file.Fault + SettingsFaultConsequence, TMessageKind::Warning);
    // FModified is still false here, so the save guard inside InitProgram passes without asking.
    InitProgram();
}

void TProgramSession::Finish()
{
    // Computed before the lines are overwritten, so a rewrite of a file not in the program's own
    // form depends only on real changes.
    const bool changed = FPort.PortNumber() != FStartPortNumber || FDataFolder != FStartDataFolder;
    SettingsLine(FSettings, PortNumberLine) = std::to_string(FPort.PortNumber());
    SettingsLine(FSettings, DataFolderLine) = FDataFolder;
    if (const std::optional<std::string> failure = SaveSettingsAtExit(FSettingsForm, FSettings, changed))
        FUI.ShowMessage("EXIT", *failure, TMessageKind::Error);
}

void TProgramSession::ProgramLoaded()
{
    FCurrentFileName = DefaultFileName();
    // Marked modified because no file holds the loaded program yet.
    FModified = true;
    FUI.ScreenChanged();
}

TCommandEnvironment TProgramSession::CommandEnvironment(TCommandUI& ui)
{
    return {FLink, ui, FSettings, FPort.PortNumber(), FClock};
}

std::string TProgramSession::DefaultFileName() const
{
    return FDataFolder + "FILENAME.ZEL";
}
