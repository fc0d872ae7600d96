/*
 * Implements the main window's controller commands. Each one pairs a fresh TMainFormCommandUI with
 * the session's command environment and calls the matching free command function. The UI object
 * answers the commands' questions with modal dialogs and shows their results. It also sets a wait
 * cursor during transfers and repaints the main window after each dialog, before the command
 * continues. Because each command gets its own UI object, per-command state such as FNumberTyped
 * starts fresh.
 */
#include "app/MainForm.h"

#include "commands/ControllerCommands.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/ProgramNumberForm.h"
#include "dialogs/RS232ModeForm.h"
#include "dialogs/VerifyResultsForm.h"
#include "status/ControllerState.h"

#include <QApplication>

namespace {

// The controller commands' dialogs, owned by the main window. The window is
// repainted at once after each dialog, before the command goes on.
class TMainFormCommandUI : public TCommandUI {
public:
    explicit TMainFormCommandUI(TMainForm& form) : FForm(form) {}

    bool QuerySaveChanges(const std::string& caption) override
    {
        return FForm.Session().QuerySaveChanges(caption);
    }
    bool ConfirmOverwrite(const std::string& caption) override
    {
        return Confirm(caption, OverwriteWarningText);
    }
    bool ConfirmProgramNumbers(bool verify) override
    {
        return Confirm(verify ? "VERIFY" : "LOAD", ProgramNumberWarningText(verify));
    }
    bool AskProgramNumber(uint16_t& number, bool verify) override
    {
        bool accepted = false;
        {
            // The form lives in this inner block, so it is destroyed before RepaintNow runs.
            TProgramnumberForm form(&FForm);
            form.SetProgramNumber(number);
            form.setWindowTitle(verify ? QStringLiteral("VERIFY") : QStringLiteral("LOAD"));
            // After an accepted entry, the number passed in again is the one the user typed and
            // the command refused, so the form shows it as refused.
            if (FNumberTyped)
                form.ShowRefusedEntry(number);
            form.exec();
            accepted = form.Accepted();
            if (accepted)
                number = form.ProgramNumber();
        }
        // A cancel clears the flag, so a later call does not mark its number as refused.
        FNumberTyped = accepted;
        FForm.RepaintNow();
        return accepted;
    }
    void ShowLinkResult(TResultCode code, const std::string& detail) override
    {
        // The link result's text and the detail appear on two lines under the caption "?".
        Show("?", LinkResultText(code) + "\n" + detail, mtError);
    }
    void ShowSuccess(TControllerCommand command, const std::string& text) override
    {
        Show(CommandCaption(command), text, mtInformation);
    }
    void ShowVerifyResults(const TRegionItems& regions) override
    {
        {
            // As above, the form is destroyed before the repaint.
            TVerifyResultsForm form(&FForm);
            // Only regions that have items are flagged and filled; empty regions keep the form's
            // defaults.
            for (int region = 0; region < TVerifyResultsForm::RegionCount; ++region) {
                const auto& items = regions[static_cast<std::size_t>(region)];
                if (!items.empty()) {
                    form.SetRegionResult(region, true);
                    form.SetRegionItems(region, items);
                }
            }
            form.SetNote(QString::fromStdString(TypeTextOnlyNote(regions)));
            form.exec();
        }
        FForm.RepaintNow();
    }
    bool DocumentLoaded() override
    {
        // Hands the loaded document to the session and always reports success to the command.
        FForm.Session().ProgramLoaded();
        return true;
    }
    // Qt stacks override cursors, so each TransferStarted must be matched by one TransferEnded.
    void TransferStarted() override { QApplication::setOverrideCursor(Qt::WaitCursor); }
    void TransferEnded() override { QApplication::restoreOverrideCursor(); }
    void ShowControllerState(const TIdentityBlock& /*identity*/, int state) override
    {
        Show("STATUS", ControllerStateText(state), mtError);
    }
    void ShowStatusBlocks(const TIdentityBlock& identity, const TStatusFetch& fetch) override
    {
        FForm.ShowStatusBlocks(identity, fetch);
    }

private:
    bool Confirm(const std::string& caption, const std::string& text)
    {
        const int answer = ShowMessageDialog(QString::fromStdString(caption), QString::fromStdString(text),
                                             mtConfirmation, mbYes | mbCancel);
        FForm.RepaintNow();
        // Any answer other than Yes, including closing the dialog, counts as refusal.
        return answer == mrYes;
    }
    void Show(const std::string& caption, const std::string& text, TMsgDlgType type)
    {
        ShowMessageDialog(QString::fromStdString(caption), QString::fromStdString(text), type, mbOK);
        FForm.RepaintNow();
    }

    TMainForm& FForm;
    // The number refused next was the one the user typed (one object serves
    // one command, so this spans that command's retries only).
    bool FNumberTyped = false;
};

TCommandEnvironment CommandEnvironment(TMainForm& form, TCommandUI& ui)
{
    return form.Session().CommandEnvironment(ui);
}

} // namespace

void TMainForm::DumpProgram()
{
    TMainFormCommandUI ui(*this);
    TCommandEnvironment env = CommandEnvironment(*this, ui);
    ::DumpProgram(env, Document());
}

void TMainForm::LoadProgram()
{
    TMainFormCommandUI ui(*this);
    TCommandEnvironment env = CommandEnvironment(*this, ui);
    ::LoadProgram(env, Document());
}

void TMainForm::VerifyProgram()
{
    TMainFormCommandUI ui(*this);
    TCommandEnvironment env = CommandEnvironment(*this, ui);
    ::VerifyProgram(env, Document());
}

void TMainForm::InitController()
{
    TMainFormCommandUI ui(*this);
    TCommandEnvironment env = CommandEnvironment(*this, ui);
    ::InitController(env);
}

// The link stays open from the identity request until the status window has
// gone; a link failure is reported only after that.
void TMainForm::ShowStatus()
{
    TMainFormCommandUI ui(*this);
    TCommandEnvironment env = CommandEnvironment(*this, ui);
    // Only the result's code is kept, for StatusResult to report.
    FStatusResult = ::ShowControllerStatus(env).Code;
}

void TMainForm::SelectPort()
{
    TRS232ModeForm form(this);
    form.SetPortNumber(Port().PortNumber());
    form.exec();
    // The port number changes only when the dialog was accepted.
    if (form.Accepted())
        Port().SetPortNumber(form.PortNumber());
}
