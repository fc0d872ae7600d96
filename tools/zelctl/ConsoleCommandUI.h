#pragma once

#include "commands/ControllerCommands.h"
#include "tools/zelctl/CommandJson.h"
#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/RegionReport.h"
#include "tools/zelctl/TransferProgress.h"

#include <functional>

// The controller commands' user interface on the command line. Running a
// command is its confirmation, so every question is answered yes; a refused
// read request is not retried (the number comes from --number) but
// reported. Results go to stdout, failures to stderr.
class TConsoleCommandUI : public TCommandUI {
public:
    TConsoleCommandUI(TZELLink& link, bool showProgress);

    // Called when LOAD has rebuilt the document; a status other than ExitOk
    // (reported already) stops LOAD before its success message and becomes
    // its exit status.
    std::function<int()> OnDocumentLoaded;
    // Shows what STATUS found: the identity block, and status blocks from
    // fetch, which is empty when the controller reports a special state.
    std::function<void(const TIdentityBlock& identity, const TStatusFetch& fetch)> OnStatus;
    // How VERIFY's differing result is printed without --json.
    TRegionReportStyle VerifyReport = TRegionReportStyle::Lines;
    // False keeps the success message off stdout (a command that prints its
    // own result).
    bool ShowsSuccess = true;
    // When set, what would go to stdout goes into it (--json): the success
    // message, VERIFY's comparison (also a positive one) and a failed link's
    // result; failures still go to stderr.
    TCommandJson* Json = nullptr;
    // When set and true, the command has taken the failed link itself (a gap
    // in watching, or watching that a stop signal ended) and it is not
    // reported here.
    std::function<bool(TResultCode code)> LinkResultTaken;

    bool QuerySaveChanges(const std::string&) override { return true; }
    bool ConfirmOverwrite(const std::string&) override { return true; }
    bool ConfirmProgramNumbers(bool) override { return true; }
    bool AskProgramNumber(uint16_t& number, bool verify) override;
    void ShowLinkResult(TResultCode code, const std::string& detail) override;
    void ShowSuccess(TControllerCommand command, const std::string& text) override;
    void ShowVerifyResults(const TRegionItems& regions) override;
    bool DocumentLoaded() override;
    void TransferStarted() override;
    void TransferEnded() override;
    void ShowControllerState(const TIdentityBlock& identity, int state) override;
    void ShowStatusBlocks(const TIdentityBlock& identity, const TStatusFetch& fetch) override;
    // A stop signal has come (and no command has taken it as its end).
    bool StopRequested() override;

    // The exit status of a finished command.
    int ExitStatus(const TCommandResult& result) const;

private:
    TTransferProgress FProgress;
    // Why this interface stopped a command, as its exit status; a stop it did
    // not make would be an internal error.
    int FStopStatus = ExitSoftware;
};

// Prints a failed link's message and the line that says where and why
// (LinkFailureDetail) to stderr; returns the exit status.
int ReportLinkResult(TResultCode code, const std::string& detail);

// One line for the console: the dialogs' line breaks ("\r") become blanks.
std::string ConsoleText(const std::string& dialogText);
