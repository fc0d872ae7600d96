/*
 * Shows STATUS's window through the status session, which keeps its state between calls, then
 * repaints the main window.
 */
#include "win32/MainWindow.h"

#include "win32/StatusWindow.h"

void TMainWindow::ShowStatusBlocks(const TIdentityBlock& identity, const TStatusFetch& fetch)
{
    TWin32StatusWindowUI ui(FWindow);
    FStatusSession.ShowStatusBlocks(ui, FSession.Document(), identity, fetch);
    RepaintNow();
}
