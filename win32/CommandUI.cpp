/*
 * Implements the command layer's dialogs for the main window. Every confirmation and message goes
 * through Confirm or Show, which run a message dialog and repaint the window before returning, so
 * the command goes on over a redrawn screen. Program numbers, verify results and status blocks go
 * to their own dialogs or to the window, and saving questions and the loaded-program notice go to
 * the window's session.
 */
#include "win32/CommandUI.h"

#include "link/ZELLink.h"
#include "status/ControllerState.h"
#include "win32/MainWindow.h"
#include "win32/MessageDialog.h"
#include "win32/ProgramNumberDialog.h"
#include "win32/VerifyResultsDialog.h"

bool TWin32CommandUI::QuerySaveChanges(const std::string& caption)
{
    return FForm.Session().QuerySaveChanges(caption);
}

bool TWin32CommandUI::ConfirmOverwrite(const std::string& caption)
{
    return Confirm(caption, OverwriteWarningText);
}

bool TWin32CommandUI::ConfirmProgramNumbers(bool verify)
{
    return Confirm(verify ? "VERIFY" : "LOAD", ProgramNumberWarningText(verify));
}

bool TWin32CommandUI::AskProgramNumber(uint16_t& number, bool verify)
{
    // FNumberTyped from the previous call in this command goes in, and afterwards it holds whether
    // this dialog was accepted, so a cancelled dialog clears it.
    const bool accepted = ShowProgramNumberDialog(FForm.Handle(), verify ? "VERIFY" : "LOAD", number, FNumberTyped);
    FNumberTyped = accepted;
    FForm.RepaintNow();
    return accepted;
}

void TWin32CommandUI::ShowLinkResult(TResultCode code, const std::string& detail)
{
    Show("?", LinkResultText(code) + "\n" + detail, mtError);
}

void TWin32CommandUI::ShowSuccess(TControllerCommand command, const std::string& text)
{
    Show(CommandCaption(command), text, mtInformation);
}

void TWin32CommandUI::ShowVerifyResults(const TRegionItems& regions)
{
    ShowVerifyResultsDialog(FForm.Handle(), regions);
    FForm.RepaintNow();
}

bool TWin32CommandUI::DocumentLoaded()
{
    // Always reports true: the session is told the program was loaded, and nothing here can refuse
    // it.
    FForm.Session().ProgramLoaded();
    return true;
}

// No message is handled while bytes move, so the cursor stays as set.
void TWin32CommandUI::TransferStarted()
{
    // The previous cursor is kept so TransferEnded can restore it, so the two calls must come in
    // pairs.
    FCursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void TWin32CommandUI::TransferEnded()
{
    SetCursor(FCursor);
}

void TWin32CommandUI::ShowControllerState(const TIdentityBlock& /*identity*/, int state)
{
    Show("STATUS", ControllerStateText(state), mtError);
}

void TWin32CommandUI::ShowStatusBlocks(const TIdentityBlock& identity, const TStatusFetch& fetch)
{
    FForm.ShowStatusBlocks(identity, fetch);
}

bool TWin32CommandUI::Confirm(const std::string& caption, const std::string& text)
{
    const int answer = ShowMessageDialog(caption, text, mtConfirmation, mbYes | mbCancel);
    FForm.RepaintNow();
    return answer == mrYes;
}

void TWin32CommandUI::Show(const std::string& caption, const std::string& text, int type)
{
    ShowMessageDialog(caption, text, static_cast<TMsgDlgType>(type), mbOK);
    FForm.RepaintNow();
}
