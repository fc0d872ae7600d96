/*
 * Turns menu commands into actions. RunCommand handles the commands that work on the session, the
 * window or the port choice itself, and hands every other command to RunController. RunController
 * builds a command environment around a TWin32CommandUI for this window and calls the matching
 * controller command, passing the session's document where the command needs it.
 * ShowCurrentException reports whatever exception is being handled as an error message.
 */
#include "win32/MainWindow.h"

#include "commands/ControllerCommands.h"
#include "win32/CommandUI.h"
#include "win32/InfoDialog.h"
#include "win32/MessageDialog.h"
#include "win32/PortSelectionDialog.h"

#include <exception>

void TMainWindow::RunCommand(TMenuCommand command)
{
    switch (command) {
    case cmSave:
        FSession.SaveProgram();
        break;
    case cmRead:
        FSession.ReadProgram();
        break;
    case cmInitProgram:
        FSession.InitProgram();
        break;
    case cmInfo:
        ShowInfoDialog(FWindow);
        break;
    case cmExit:
        // The way the title bar's close button goes, save guard included.
        SendMessageW(FWindow, WM_CLOSE, 0, 0);
        break;
    case cmSelectPort:
        // The dialog edits a copy of the current port number; the session's port changes only when
        // the dialog reports that OK took a port, so Abbrechen leaves it as it was.
        if (int32_t port = FSession.Port().PortNumber(); ShowPortSelectionDialog(FWindow, port))
            FSession.Port().SetPortNumber(port);
        break;
    default:
        RunController(command);
        break;
    }
}

void TMainWindow::RunController(TMenuCommand command)
{
    // ui lives for this call only; the environment built from it serves the one command below and
    // is dropped on return.
    TWin32CommandUI ui(*this);
    TCommandEnvironment env = FSession.CommandEnvironment(ui);
    switch (command) {
    case cmDump:
        DumpProgram(env, FSession.Document());
        break;
    case cmLoad:
        LoadProgram(env, FSession.Document());
        break;
    case cmVerify:
        VerifyProgram(env, FSession.Document());
        break;
    case cmInitController:
        InitController(env);
        break;
    case cmStatus:
        ShowControllerStatus(env);
        break;
    // A command that belongs to neither switch does nothing.
    default:
        break;
    }
}

void ShowCurrentException()
{
    std::string text;
    try {
        // Rethrowing the exception being handled lets the handlers below read its text; a bare
        // throw with no exception active calls std::terminate, so this must only run inside a
        // catch block.
        throw;
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "Unbekannter Fehler.";
    }
    try {
        // The caption "?" shows the application title.
        ShowMessageDialog("?", text, mtError, mbOK);
    } catch (...) {
        // The system cannot show even the message: a beep is all that is left.
        MessageBeep(MB_ICONERROR);
    }
}
