/*
 * Adapts the session's std::string interface to Qt. Each call converts its captions and texts to
 * QString, opens the main window's file dialog or message box, and maps the result back.
 */
#include "app/MainFormSessionUI.h"

#include "app/FileDialogs.h"
#include "app/MainForm.h"
#include "dialogs/MessageDialog.h"

std::string TMainFormSessionUI::ChooseSaveFile(const std::string& caption, const std::string& proposed)
{
    return ::ChooseSaveFile(&FForm, QString::fromStdString(caption), proposed);
}

std::string TMainFormSessionUI::ChooseOpenFile(const std::string& caption, const std::string& folder)
{
    return ::ChooseOpenFile(&FForm, QString::fromStdString(caption), folder);
}

TSaveAnswer TMainFormSessionUI::AskSaveChanges(const std::string& caption, const std::string& text)
{
    // Only Yes and No are mapped explicitly; any other result, such as closing the box, counts as
    // Cancel.
    switch (ShowMessageDialog(QString::fromStdString(caption), QString::fromStdString(text),
                              DialogType(TMessageKind::Confirmation), mbYes | mbNo | mbCancel)) {
    case mrYes:
        return TSaveAnswer::Yes;
    case mrNo:
        return TSaveAnswer::No;
    default:
        return TSaveAnswer::Cancel;
    }
}

void TMainFormSessionUI::ShowMessage(const std::string& caption, const std::string& text, TMessageKind kind)
{
    ShowMessageDialog(QString::fromStdString(caption), QString::fromStdString(text), DialogType(kind), mbOK);
}

void TMainFormSessionUI::ScreenChanged()
{
    // A screen change re-renders the bitmap and repaints through the main window.
    FForm.RefreshScreen();
}
