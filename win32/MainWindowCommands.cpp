#include "win32/MainWindow.h"

#include "commands/ControllerCommands.h"
#include "win32/CommandUI.h"
#include "win32/InfoDialog.h"
#include "win32/MessageDialog.h"

#include <exception>

// RS232-MODE stands greyed until its dialog is built.
bool TMainWindow::CommandAvailable(TMenuCommand command)
{
    switch (command) {
    case cmDump:
    case cmLoad:
    case cmVerify:
    case cmSave:
    case cmRead:
    case cmInitProgram:
    case cmInitController:
    case cmStatus:
    case cmExit:
    case cmInfo:
        return true;
    case cmSelectPort:
        return false;
    }
    return false;
}

void TMainWindow::RunCommand(TMenuCommand command)
{
    if (!CommandAvailable(command))
        return;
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
    default:
        RunController(command);
        break;
    }
}

void TMainWindow::RunController(TMenuCommand command)
{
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
    default:
        break;
    }
}

void ShowCurrentException()
{
    std::string text;
    try {
        throw;
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "Unbekannter Fehler.";
    }
    try {
        ShowMessageDialog("?", text, mtError, mbOK);
    } catch (...) {
        // The system cannot show even the message: a beep is all that is left.
        MessageBeep(MB_ICONERROR);
    }
}
