#pragma once

#include "document/Settings.h"

// The settings a new installation starts with.
inline TSettingsList DefaultSettings()
{
    TSettingsList settings;
    ApplyDefaultSettings(settings);
    return settings;
}
