#pragma once

#include "ControllerCommands.h"
#include "TransferProgress.h"

#include <functional>

// The controller commands' user interface on the command line. Running a
// command is its confirmation, so every question is answered yes; a refused
// read request is not retried (the number comes from --number) but
// reported. Results go to stdout, failures to stderr.
class TConsoleCommandUI : public TCommandUI {
public:
    TConsoleCommandUI(TZELLink& link, bool showProgress);

    // Called when LOAD has rebuilt the document; a non-zero exit status stops
    // the command before its success message (it leaves as TCommandStopped).
    std::function<int()> OnDocumentLoaded;
    // Shows what STATUS found: the identity block, and status blocks from
    // fetch, which is empty when the controller reports a special state.
    std::function<void(const TIdentityBlock& identity, const TStatusFetch& fetch)> OnStatus;

    bool QuerySaveChanges(const std::string&) override { return true; }
    bool ConfirmOverwrite(const std::string&) override { return true; }
    bool ConfirmProgramNumbers(bool) override { return true; }
    bool AskProgramNumber(uint16_t& number, bool verify) override;
    void ShowLinkResult(TResultCode code, const std::string& detail) override;
    void ShowSuccess(const std::string& caption, const std::string& text) override;
    void ShowVerifyResults(const TRegionFlags& regions) override;
    void DocumentLoaded() override;
    void TransferStarted() override;
    void TransferEnded() override;
    void ShowControllerState(const TIdentityBlock& identity, int state) override;
    void ShowStatusBlocks(const TIdentityBlock& identity, const TStatusFetch& fetch) override;

    // The exit status of a finished command.
    int ExitStatus(const TCommandResult& result) const;

private:
    TTransferProgress FProgress;
    bool FRefused = false;
};

// Leaves a command with an exit status that has been reported already.
struct TCommandStopped {
    int ExitStatus;
};

// One line for the console: the dialogs' line breaks ("\r") become blanks.
std::string ConsoleText(const std::string& dialogText);
