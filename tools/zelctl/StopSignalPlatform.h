#pragma once

// For the platform's handler: records the stop signal that has come.
void NoteStopSignal(int signal);
