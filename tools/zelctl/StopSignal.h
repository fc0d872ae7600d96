#pragma once

#include <string>

// SIGINT, SIGTERM, SIGHUP and SIGPIPE (on Windows Ctrl+C and Ctrl+Break, as
// SIGINT) do not end zelctl at once: the transaction under way ends (reads
// end within their time-out), the command starts nothing new and writes no
// file, closes the port, clears its exclusive flag and removes its lock file.
// Then zelctl exits normally, with everything printed flushed, and with the
// status a shell gives a program the signal ended (ExitStatusAfterStop),
// unless the command took the signal as its normal end (status --watch).
void InstallStopHandler();
// A stop asked for in the program (a key on the watch screen): taken as an
// interrupt (SIGINT, Ctrl+C) would be.
void RequestStop();
// The stop signal that has come, 0 if none.
int StopSignal();
// Returns the stop signal and forgets it.
int TakeStopSignal();
// The exit status of a command that returned status: 128 + the stop
// signal's number once one has come (130 SIGINT, 129 SIGHUP, 141 SIGPIPE,
// 143 SIGTERM), else status.
int ExitStatusAfterStop(int status);
// The line that says why zelctl stopped, "" when nothing is to be said: no
// stop signal, or SIGPIPE (output nobody reads any more ends quietly).
std::string StopText();
