/*
 * Implements the controller commands' interface for the command line. Questions are answered yes,
 * results go to stdout or, when Json is set, into the command's JSON object, and failures go to
 * stderr. A refused program number or a failing document hook records FStopStatus, which
 * ExitStatus uses for a cancelled command.
 */
#include "tools/zelctl/ConsoleCommandUI.h"

#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/LinkResultJson.h"
#include "tools/zelctl/RegionReport.h"
#include "tools/zelctl/StopSignal.h"

#include <algorithm>
#include <iostream>

std::string ConsoleText(const std::string& dialogText)
{
    std::string text = dialogText;
    // Each carriage return becomes a space, so "a\rb" prints as "a b" and the length stays the
    // same.
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

TConsoleCommandUI::TConsoleCommandUI(TZELLink& link, bool showProgress) : FProgress(showProgress)
{
    // Without progress the link gets no callback; the lambda captures this, so updates reach this
    // object's FProgress.
    if (showProgress)
        link.SetProgress([this](int32_t done, int32_t total) { FProgress.Update(done, total); });
}

bool TConsoleCommandUI::AskProgramNumber(uint16_t& number, bool)
{
    // The status is recorded before returning false, so the cancelled command exits with the
    // refusal's code rather than ExitSoftware.
    FStopStatus = ExitLinkResult(ZELResult::Refused);
    std::cerr << "zelctl: " << LinkResultText(ZELResult::Refused) << " (Programm-Nummer " << number << ")\n"
              << "Die Programm-Nummer der ZEL mit --number N angeben.\n";
    if (Json)
        Json->Add(LinkResultJson(ZELResult::Refused));
    return false;
}

void TConsoleCommandUI::ShowLinkResult(TResultCode code, const std::string& detail)
{
    // When the command has taken the code itself, both the stderr report and the JSON members are
    // skipped.
    if (LinkResultTaken && LinkResultTaken(code))
        return;
    ReportLinkResult(code, detail);
    if (Json) {
        Json->Add(LinkResultJson(code));
        (*Json)["detail"] = detail;
    }
}

// VERIFY's positive result is a comparison too: --json gives it as one.
void TConsoleCommandUI::ShowSuccess(TControllerCommand command, const std::string& text)
{
    // This runs even when ShowsSuccess is false, so a positive VERIFY still gets an empty region
    // report in JSON.
    if (Json && command == TControllerCommand::Verify)
        AddRegionReport(*Json, TRegionItems {});
    if (!ShowsSuccess)
        return;
    if (Json)
        Json->AddMessage(ConsoleText(text));
    else
        std::cout << ConsoleText(text) << '\n';
}

void TConsoleCommandUI::ShowVerifyResults(const TRegionItems& regions)
{
    if (Json) {
        AddRegionReport(*Json, regions);
        return;
    }
    PrintRegionReport(std::cout, regions, VerifyReport);
    if (const std::string note = TypeTextOnlyNote(regions); !note.empty())
        std::cout << note << '\n';
}

bool TConsoleCommandUI::DocumentLoaded()
{
    // With no hook set, the load counts as done.
    const int status = OnDocumentLoaded ? OnDocumentLoaded() : ExitOk;
    if (status != ExitOk)
        FStopStatus = status;
    return status == ExitOk;
}

void TConsoleCommandUI::TransferStarted()
{
    FProgress.Start();
}

void TConsoleCommandUI::TransferEnded()
{
    FProgress.Finish();
}

void TConsoleCommandUI::ShowControllerState(const TIdentityBlock& identity, int)
{
    OnStatus(identity, {});
}

void TConsoleCommandUI::ShowStatusBlocks(const TIdentityBlock& identity, const TStatusFetch& fetch)
{
    OnStatus(identity, fetch);
}

bool TConsoleCommandUI::StopRequested()
{
    return StopSignal() != 0;
}

int TConsoleCommandUI::ExitStatus(const TCommandResult& result) const
{
    switch (result.Outcome) {
    case TCommandOutcome::Succeeded:
        return ExitOk;
    case TCommandOutcome::Differs:
        return ExitVerifyDiffers;
    case TCommandOutcome::LinkFailed:
        return ExitLinkResult(result.Code);
    case TCommandOutcome::SpecialState:
        return ExitControllerState;
    case TCommandOutcome::Cancelled:
        break;
    }
    // Only Cancelled reaches this line; if no stop was recorded, the status stays ExitSoftware.
    return ExitStatusAfterStop(FStopStatus);
}

int ReportLinkResult(TResultCode code, const std::string& detail)
{
    // Both lines carry the prefix; the returned status is the same one ExitStatus gives for
    // LinkFailed.
    std::cerr << "zelctl: " << LinkResultText(code) << "\nzelctl: " << detail << '\n';
    return ExitLinkResult(code);
}
