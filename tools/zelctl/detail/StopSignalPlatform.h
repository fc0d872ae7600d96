#pragma once

// For the platform's handler: records the stop signal that has come.
void NoteStopSignal(int signal);

// True for SIGPIPE: what was written went into a pipe that nobody reads.
bool IsBrokenPipe(int signal);
