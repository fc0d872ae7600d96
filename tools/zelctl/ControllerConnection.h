#pragma once

#include "Arguments.h"
#include "ComPort.h"
#include "PortFailure.h"
#include "Settings.h"
#include "ZELLink.h"

#include <cstdint>
#include <string>
#include <vector>

// Exit statuses of the controller commands besides 0 and the sysexits ones:
// a failed link exits with its result code 1..8.
constexpr int ExitControllerState = 9; // the controller reports a special state
constexpr int ExitVerifyDiffers = 10;  // VERIFY found differing regions

// The options every controller command takes, followed by the command's own.
std::vector<TOptionSpec> ControllerOptions(std::vector<TOptionSpec> own);

// The serial link of one controller command: COMn from --port N (default:
// settings line 46 of the settings file beside zelctl), or the device that
// --device names. The settings are loaded once for the command.
class TControllerConnection {
public:
    explicit TControllerConnection(const TArguments& arguments);
    TControllerConnection(const TControllerConnection&) = delete;
    TControllerConnection& operator=(const TControllerConnection&) = delete;

    TZELLink& Link() { return FLink; }
    const TSettingsList& Settings() const { return FSettings; }
    int32_t PortNumber() const { return FPort.PortNumber(); }
    // --quiet not given and stdout is a terminal.
    bool ShowsProgress() const { return FShowsProgress; }

private:
    TSettingsList FSettings;
    TComPort FPort;
    TZELLink FLink {FPort};
    bool FShowsProgress;
};

// Prints a failed link's message and the line that says where and why
// (LinkFailureDetail) to stderr; returns the exit status.
int ReportLinkResult(TResultCode code, const std::string& detail);
