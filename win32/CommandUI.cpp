#include "win32/CommandUI.h"

#include "document/ImageMap.h"
#include "link/ZELLink.h"
#include "status/ControllerState.h"
#include "win32/MainWindow.h"
#include "win32/MessageDialog.h"
#include "win32/ProgramNumberDialog.h"

bool TWin32CommandUI::QuerySaveChanges(const std::string& caption)
{
    return FForm.QuerySaveChanges(caption);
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
    const bool accepted = ShowProgramNumberDialog(FForm.Handle(), verify ? "VERIFY" : "LOAD", number, FNumberTyped);
    FNumberTyped = accepted;
    FForm.RepaintNow();
    return accepted;
}

void TWin32CommandUI::ShowLinkResult(TResultCode code, const std::string& detail)
{
    Show("?", LinkResultText(code) + "\n" + detail, mtError);
}

void TWin32CommandUI::ShowSuccess(const std::string& caption, const std::string& text)
{
    Show(caption, text, mtInformation);
}

// Until the result dialog with its item lists is built, the regions that
// differ are named in a message, one line each.
void TWin32CommandUI::ShowVerifyResults(const TRegionItems& regions)
{
    std::string text;
    for (int region = 0; region < ZELRegionCount; ++region)
        if (!regions[static_cast<std::size_t>(region)].empty())
            text += RegionName(region) + ": verschieden\r";
    Show("VERIFY", text + TypeTextOnlyNote(regions), mtError);
}

bool TWin32CommandUI::DocumentLoaded()
{
    FForm.SetCurrentFileName(FForm.DefaultFileName());
    FForm.SetModified(true);
    FForm.RefreshScreen();
    return true;
}

// No message is handled while bytes move, so the cursor stays as set.
void TWin32CommandUI::TransferStarted()
{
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

// STATUS is not offered in the menu until its window is built.
void TWin32CommandUI::ShowStatusBlocks(const TIdentityBlock& /*identity*/, const TStatusFetch& /*fetch*/) {}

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
