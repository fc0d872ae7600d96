#pragma once

// Exit statuses of zelctl, after the BSD sysexits convention.
constexpr int ExitOk = 0;
constexpr int ExitUsage = 64;       // wrong command line
constexpr int ExitDataError = 65;   // a file that is not a valid program file
constexpr int ExitNoInput = 66;     // a file that cannot be opened
constexpr int ExitSoftware = 70;    // an unexpected internal error
constexpr int ExitCannotCreate = 73;
constexpr int ExitIOError = 74;
constexpr int ExitConfig = 78;      // a settings file that cannot build a program
