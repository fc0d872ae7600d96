#include "win32/MainWindow.h"

#include "commands/ControllerCommands.h"
#include "win32/CommandUI.h"
#include "win32/MessageDialog.h"
#include "win32/PortSelectionDialog.h"

#include <exception>

// SAVE, READ, STATUS and INFO stand greyed until their dialogs
// are built.
bool TMainWindow::CommandAvailable(TMenuCommand command)
{
    switch (command) {
    case cmDump:
    case cmLoad:
    case cmVerify:
    case cmInitProgram:
    case cmInitController:
    case cmExit:
    case cmSelectPort:
        return true;
    case cmSave:
    case cmRead:
    case cmStatus:
    case cmInfo:
        return false;
    }
    return false;
}

void TMainWindow::RunCommand(TMenuCommand command)
{
    if (!CommandAvailable(command))
        return;
    switch (command) {
    case cmInitProgram:
        InitProgram();
        break;
    case cmExit:
        Close();
        break;
    case cmSelectPort:
        if (int32_t port = FPort.PortNumber(); ShowPortSelectionDialog(FWindow, port))
            FPort.SetPortNumber(port);
        break;
    default:
        RunController(command);
        break;
    }
}

void TMainWindow::RunController(TMenuCommand command)
{
    TWin32CommandUI ui(*this);
    TCommandEnvironment env{FLink, ui, FSettings, FPort.PortNumber()};
    switch (command) {
    case cmDump:
        DumpProgram(env, FDocument);
        break;
    case cmLoad:
        LoadProgram(env, FDocument);
        break;
    case cmVerify:
        VerifyProgram(env, FDocument);
        break;
    case cmInitController:
        InitController(env);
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
