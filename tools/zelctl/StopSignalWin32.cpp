#include "tools/zelctl/StopSignal.h"

#include "tools/zelctl/detail/StopSignalPlatform.h"

#include "link/LinkInterrupt.h"

#include <csignal>

#include <windows.h>

namespace {

// Ctrl+C and Ctrl+Break count as SIGINT. Closing the console window, logging
// off and shutting down end the process when the handler returns, so those
// are not taken: there is no time to finish a transaction.
BOOL WINAPI OnConsoleControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    NoteStopSignal(SIGINT);
    InterruptLinkWaits();
    return TRUE;
}

} // namespace

void InstallStopHandler()
{
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

// Windows has no pipe signal: a write into a closed pipe fails instead.
bool IsBrokenPipe(int)
{
    return false;
}
