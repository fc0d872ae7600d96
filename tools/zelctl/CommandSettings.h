#pragma once

#include "document/Settings.h"
#include "support/Exception.h"
#include "tools/zelctl/Arguments.h"

// The settings file could not be read soundly and the command cannot do
// without it: main prints the message and exits with ExitConfig (78).
class EUnsoundSettings : public Exception {
public:
    using Exception::Exception;
};

// What a command takes from the settings file besides texts it may do
// without: the port (any of --port, --device or --probe stands in for it), or
// the texts of a default program to keep (nothing stands in for them).
enum class TSettingsNeed { Port, Texts };

// The settings for a command: the settings file's lines, or the defaults
// when there is none. For a file that could not be read soundly, the
// defaults with a warning on stderr where an option stands in for what the
// command needs; else EUnsoundSettings.
TSettingsList CommandSettings(const TArguments& arguments, TSettingsNeed need);
