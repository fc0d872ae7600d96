/*
 * Carries out the session's dialog requests on the main window. Every dialog call ends with
 * RepaintNow, so the character screen is redrawn as soon as the dialog closes. Screen changes only
 * ask the form to refresh.
 */
#include "win32/SessionUI.h"

#include "win32/FileDialogs.h"
#include "win32/MainWindow.h"
#include "win32/MessageDialog.h"

std::string TWin32SessionUI::ChooseSaveFile(const std::string& caption, const std::string& proposed)
{
    // The :: prefix reaches the free function from FileDialogs.h rather than this member of the
    // same name.
    std::string chosen = ::ChooseSaveFile(FForm.Handle(), caption, proposed);
    FForm.RepaintNow();
    return chosen;
}

std::string TWin32SessionUI::ChooseOpenFile(const std::string& caption, const std::string& folder)
{
    std::string chosen = ::ChooseOpenFile(FForm.Handle(), caption, folder);
    FForm.RepaintNow();
    return chosen;
}

TSaveAnswer TWin32SessionUI::AskSaveChanges(const std::string& caption, const std::string& text)
{
    const int answer = ShowMessageDialog(caption, text, mtConfirmation, mbYes | mbNo | mbCancel);
    FForm.RepaintNow();
    switch (answer) {
    case mrYes:
        return TSaveAnswer::Yes;
    case mrNo:
        return TSaveAnswer::No;
    // Any answer other than Yes or No, such as closing the dialog, counts as Cancel.
    default:
        return TSaveAnswer::Cancel;
    }
}

void TWin32SessionUI::ShowMessage(const std::string& caption, const std::string& text, TMessageKind kind)
{
    ShowMessageDialog(caption, text, DialogType(kind), mbOK);
    FForm.RepaintNow();
}

void TWin32SessionUI::ScreenChanged()
{
    FForm.RefreshScreen();
}
