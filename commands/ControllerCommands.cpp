#include "commands/ControllerCommands.h"

#include "document/DefaultProgram.h"
#include "link/PortFailure.h"
#include "polling/StatusPoller.h"
#include "status/ControllerState.h"

#include <algorithm>

const char* const OverwriteWarningText = "ACHTUNG!\r\rDas Programm in der ZEL-Steuerung\r"
                                         "wird unbedingt überschrieben!\r\r"
                                         "Möchten Sie den Vorgang fortsetzen?";
const char* const DumpSuccessText = "Das Programm wurde erfolgreich\rzur ZEL-Steuerung übertragen!";
const char* const LoadSuccessText = "Das Programm wurde erfolgreich\raus der ZEL-Steuerung gelesen!";
const char* const InitSuccessText = "Die ZEL-Steuerung wurde\rerfolgreich initialisiert!";
const char* const VerifyPositiveText = "Dieser Vergleich war positiv!";

const char* CommandCaption(TControllerCommand command)
{
    switch (command) {
    case TControllerCommand::Dump:
        return "DUMP";
    case TControllerCommand::Load:
        return "LOAD";
    case TControllerCommand::Verify:
        return "VERIFY";
    case TControllerCommand::InitZelType:
        return "INIT ZEL-TYPE";
    }
    return "?";
}

std::string ProgramNumberWarningText(bool verify)
{
    const std::string verb = verify ? "verglichen" : "geladen";
    return "ACHTUNG!\r\rEin ZEL-Programm kann nur dann " + verb + " werden, wenn die\r" +
           "Programm-Nummern von ZEL10PROG und ZEL übereinstimmen\r" +
           "oder die Programm-Nummer der  ZEL  richtig eingegeben wird.\r\r" +
           "Möchten Sie den Vorgang fortsetzen?";
}

namespace {

// One link from OpenLink to CloseLink. CloseLink runs in every case, also
// when a document error leaves the command while the link is open.
class TOpenLink {
public:
    explicit TOpenLink(TCommandEnvironment& env) : FEnv(env)
    {
        FEnv.UI.TransferStarted();
        FCode = FEnv.Link.OpenLink();
    }
    ~TOpenLink() { Close(); }
    TOpenLink(const TOpenLink&) = delete;
    TOpenLink& operator=(const TOpenLink&) = delete;

    TResultCode OpenCode() const { return FCode; }
    void Close()
    {
        if (FClosed)
            return;
        FClosed = true;
        FEnv.Link.CloseLink();
        FEnv.UI.TransferEnded();
    }

private:
    TCommandEnvironment& FEnv;
    TResultCode FCode = ZELResult::Ok;
    bool FClosed = false;
};

// Reports a failed or cancelled command; a cancel shows nothing.
TCommandResult Report(TCommandEnvironment& env, bool cancelled, TResultCode code)
{
    if (cancelled)
        return {TCommandOutcome::Cancelled};
    env.UI.ShowLinkResult(code, LinkFailureDetail(env.Link.Port(), code));
    return {TCommandOutcome::LinkFailed, code};
}

// DUMP and INIT ZEL-TYPE: open, write the document's image, close, report.
TCommandResult WriteDocumentImage(TCommandEnvironment& env, const TZELFile& document, TControllerCommand command,
                                  const std::string& successText)
{
    if (env.UI.StopRequested())
        return {TCommandOutcome::Cancelled};
    TOpenLink link(env);
    TResultCode code = link.OpenCode();
    if (code == ZELResult::Ok) {
        TZELImage image {};
        document.GetImage(image);
        code = env.Link.WriteImage(image);
    }
    link.Close();
    if (code != ZELResult::Ok)
        return Report(env, false, code);
    env.UI.ShowSuccess(command, successText);
    return {TCommandOutcome::Succeeded};
}

struct TControllerProgram {
    TIdentityBlock Identity {};
    TZELImage Image {};
};

// The reading part of LOAD and VERIFY: identity block, then the image,
// asking for another program number after each refusal. The number is taken
// (from the document unless given) only once the identity has arrived. A
// stop request ends it before the next transaction and drops what was read.
TCommandResult ReadControllerProgram(TCommandEnvironment& env, const TZELFile& document,
                                     std::optional<uint16_t> number, bool verify, TControllerProgram& program)
{
    if (env.UI.StopRequested())
        return {TCommandOutcome::Cancelled};
    TOpenLink link(env);
    TResultCode code = link.OpenCode();
    if (code == ZELResult::Ok)
        code = env.Link.ReadIdentityBlock(program.Identity);
    bool cancelled = code == ZELResult::Ok && env.UI.StopRequested();
    if (code == ZELResult::Ok && !cancelled) {
        uint16_t request = number ? *number : document.GetProgramNumber();
        do {
            code = env.Link.ReadImage(request, program.Image);
            if (code == ZELResult::Refused) {
                env.UI.TransferEnded();
                cancelled = !env.UI.AskProgramNumber(request, verify);
                env.UI.TransferStarted();
            }
        } while (code == ZELResult::Refused && !cancelled);
    }
    link.Close();
    cancelled = cancelled || (code == ZELResult::Ok && env.UI.StopRequested());
    if (cancelled || code != ZELResult::Ok)
        return Report(env, cancelled, code);
    return {TCommandOutcome::Succeeded};
}

std::string CondensedTypeText(const TControllerProgram& program)
{
    return CondenseTypeText(IdentityTypeText(program.Identity));
}

// VERIFY's report: the positive message, or the list of regions.
TCommandResult ReportRegions(TCommandEnvironment& env, const TRegionItems& regions)
{
    if (std::all_of(regions.begin(), regions.end(), [](const auto& items) { return items.empty(); })) {
        env.UI.ShowSuccess(TControllerCommand::Verify, VerifyPositiveText);
        return {TCommandOutcome::Succeeded};
    }
    env.UI.ShowVerifyResults(regions);
    return {TCommandOutcome::Differs};
}

// The link of STATUS from OpenLink to CloseLink, which runs in every case,
// after the answer to a request still on the line has come in, so that the
// controller is idle. Neither result is looked at.
class TStatusLink {
public:
    explicit TStatusLink(TZELLink& link) : FLink(link), FPoller(link), FCode(link.OpenLink()) {}
    ~TStatusLink()
    {
        FPoller.Finish();
        FLink.CloseLink();
    }
    TStatusLink(const TStatusLink&) = delete;
    TStatusLink& operator=(const TStatusLink&) = delete;

    TResultCode OpenCode() const { return FCode; }
    // The first block by one transaction, each further one from the poller.
    TResultCode Fetch(TStatusBlock& block)
    {
        const bool first = !FFetched;
        FFetched = true;
        return first ? FLink.ReadStatusBlock(block) : FPoller.Refresh(block);
    }

private:
    TZELLink& FLink;
    TStatusPoller FPoller;
    TResultCode FCode;
    bool FFetched = false;
};

// STATUS on its open link, with the result code of its last transaction. A
// controller in a special state gets its message and no status request.
TCommandResult RunStatusTransactions(TCommandEnvironment& env, TStatusLink& link)
{
    TIdentityBlock identity {};
    TResultCode code = env.Link.ReadIdentityBlock(identity);
    if (code != ZELResult::Ok)
        return {TCommandOutcome::LinkFailed, code};
    if (env.UI.StopRequested())
        return {TCommandOutcome::Cancelled};
    if (const int state = ControllerStateOf(identity); state != 0) {
        env.UI.ShowControllerState(identity, state);
        return {TCommandOutcome::SpecialState};
    }
    env.UI.ShowStatusBlocks(identity, [&link, &code](TStatusBlock& block) {
        code = link.Fetch(block);
        return code == ZELResult::Ok;
    });
    return {code == ZELResult::Ok ? TCommandOutcome::Succeeded : TCommandOutcome::LinkFailed, code};
}

} // namespace

TCommandResult DumpProgram(TCommandEnvironment& env, TZELFile& document)
{
    if (!env.UI.ConfirmOverwrite(CommandCaption(TControllerCommand::Dump)))
        return {TCommandOutcome::Cancelled};
    StampClock(document, env.Clock());
    return WriteDocumentImage(env, document, TControllerCommand::Dump, DumpSuccessText);
}

TCommandResult LoadProgram(TCommandEnvironment& env, TZELFile& document, std::optional<uint16_t> firstNumber)
{
    if (!env.UI.QuerySaveChanges("LOAD") || !env.UI.ConfirmProgramNumbers(false))
        return {TCommandOutcome::Cancelled};
    const uint16_t number = firstNumber ? *firstNumber : document.GetProgramNumber();
    TControllerProgram program;
    const TCommandResult read = ReadControllerProgram(env, document, number, false, program);
    if (read.Outcome != TCommandOutcome::Succeeded)
        return read;
    // Built aside: a settings line or type text too long for its field raises
    // here and leaves the document as it was.
    TZELFile loaded;
    BuildDefaultProgram(loaded, env.Settings, env.PortNumber, env.Clock());
    loaded.SetImage(program.Image);
    loaded.SetTypeText(CondensedTypeText(program));
    document.Swap(loaded);
    if (!env.UI.DocumentLoaded())
        return {TCommandOutcome::Cancelled};
    env.UI.ShowSuccess(TControllerCommand::Load, LoadSuccessText);
    return {TCommandOutcome::Succeeded};
}

TCommandResult VerifyProgram(TCommandEnvironment& env, const TZELFile& document, std::optional<uint16_t> firstNumber)
{
    if (!env.UI.ConfirmProgramNumbers(true))
        return {TCommandOutcome::Cancelled};
    TControllerProgram program;
    const TCommandResult read = ReadControllerProgram(env, document, firstNumber, true, program);
    if (read.Outcome != TCommandOutcome::Succeeded)
        return read;
    return ReportRegions(env, CompareProgramItems(program.Image, CondensedTypeText(program), document));
}

TCommandResult VerifyWrittenImage(TCommandEnvironment& env, const TZELFile& document)
{
    TControllerProgram program;
    const TCommandResult read = ReadControllerProgram(env, document, std::nullopt, true, program);
    if (read.Outcome != TCommandOutcome::Succeeded)
        return read;
    return ReportRegions(env, CompareProgramItems(program.Image, CondensedTypeText(program), document));
}

TCommandResult InitController(TCommandEnvironment& env)
{
    if (!env.UI.ConfirmOverwrite(CommandCaption(TControllerCommand::InitZelType)))
        return {TCommandOutcome::Cancelled};
    TZELFile program;
    const TClockReading now = env.Clock();
    BuildDefaultProgram(program, env.Settings, env.PortNumber, now);
    StampClock(program, now);
    return WriteDocumentImage(env, program, TControllerCommand::InitZelType, InitSuccessText);
}

TCommandResult ShowControllerStatus(TCommandEnvironment& env)
{
    TCommandResult result {TCommandOutcome::LinkFailed};
    {
        TStatusLink link(env.Link);
        result.Code = link.OpenCode();
        if (result.Code == ZELResult::Ok)
            result = RunStatusTransactions(env, link);
    }
    if (result.Outcome == TCommandOutcome::LinkFailed)
        return Report(env, false, result.Code);
    return result;
}
