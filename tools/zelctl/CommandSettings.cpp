/*
 * Decides how a command goes on when the settings file is unsound. If the texts are needed, or no
 * option names the port, it throws. Otherwise it warns on stderr and returns the lines anyway.
 */
#include "tools/zelctl/CommandSettings.h"

#include <iostream>

TSettingsList CommandSettings(const TArguments& arguments, TSettingsNeed need)
{
    TSettingsFile file = ReadSettingsFile(SettingsFileName());
    if (file.Form != TSettingsForm::Unsound)
        return std::move(file.Lines);
    if (need == TSettingsNeed::Texts)
        throw EUnsoundSettings(file.Fault + ".\nDas Standardprogramm entsteht aus ihren Texten; bitte die Datei "
                                            "berichtigen.");
    // Any one of these three options is enough to go on with the defaults.
    if (!arguments.Has("--port") && !arguments.Has("--device") && !arguments.Has("--probe"))
        throw EUnsoundSettings(file.Fault + ".\nDamit ist der Port unbekannt: --port N oder --device PFAD nennt ihn.");
    std::cerr << "zelctl: " << file.Fault << "; es gelten die Standardwerte.\n";
    return std::move(file.Lines);
}
