#pragma once

// SIGINT, SIGTERM, SIGHUP and SIGPIPE (on Windows Ctrl+C and Ctrl+Break) do
// not end zelctl at once: a command finishes its transaction (reads end
// within their time-out), closes the port, clears its exclusive flag and
// removes its lock file. Then the signal ends the process as it would have,
// unless the command took it as its normal end (status --watch).
void InstallStopHandler();
// The stop signal that has come, 0 if none.
int StopSignal();
// Returns the stop signal and forgets it.
int TakeStopSignal();
// Ends the process by the stop signal that has come, if any.
void EndByStopSignal();
