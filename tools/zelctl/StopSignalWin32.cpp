#include "StopSignal.h"

#include "StopSignalPlatform.h"

#include "LinkInterrupt.h"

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

// The status a console program has when Ctrl+C ends it.
void EndByStopSignal()
{
    if (StopSignal() != 0)
        ExitProcess(STATUS_CONTROL_C_EXIT);
}
