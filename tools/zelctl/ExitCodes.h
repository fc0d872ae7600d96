#pragma once

#include "link/ResultCode.h"

// Every exit status of zelctl. Files and command lines after the BSD sysexits
// convention.
constexpr int ExitOk = 0;
constexpr int ExitUsage = 64;       // wrong command line
constexpr int ExitDataError = 65;   // a file that is not a valid program file
constexpr int ExitNoInput = 66;     // a file that cannot be opened
constexpr int ExitSoftware = 70;    // an unexpected internal error
constexpr int ExitCannotCreate = 73;
constexpr int ExitIOError = 74;
constexpr int ExitConfig = 78;      // a settings file that cannot be used

// diff, as diff(1) answers.
constexpr int ExitFilesDiffer = 1;
constexpr int ExitFilesUnreadable = 2;

// The controller commands: a failed link exits with its result code 1..8
// (TResultCode), so the link's codes are exit statuses as they are.
constexpr int ExitLinkResult(TResultCode code)
{
    return ResultCodeNumber(code);
}
constexpr int ExitControllerState = 9; // the controller reports a special state
constexpr int ExitVerifyDiffers = 10;  // VERIFY found differing regions
