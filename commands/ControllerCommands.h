#pragma once

#include "document/RegionItems.h"
#include "document/Settings.h"
#include "document/ZELFile.h"
#include "link/ZELLink.h"
#include "support/PcClock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Fetches the next status block over the open link of STATUS into block;
// false after a failed transaction (it may leave block partly written), which
// STATUS reports once polling has ended.
using TStatusFetch = std::function<bool(TStatusBlock& block)>;

// The controller commands that end with a success message.
enum class TControllerCommand { Dump, Load, Verify, InitZelType };

// The caption of the command's dialogs: "DUMP", "LOAD", "VERIFY", "INIT ZEL-TYPE".
const char* CommandCaption(TControllerCommand command);

// What a controller command needs from the user interface. The main window
// answers with dialogs, zelctl from its command line; the sequences of steps
// below are the same for both.
class TCommandUI {
public:
    virtual ~TCommandUI() = default;

    // The save guard; false stops the command.
    virtual bool QuerySaveChanges(const std::string& caption) = 0;
    // The overwrite warning of DUMP and INIT ZEL-TYPE; true only for Yes.
    virtual bool ConfirmOverwrite(const std::string& caption) = 0;
    // The program number warning of LOAD (verify false) and VERIFY; true only for Yes.
    virtual bool ConfirmProgramNumbers(bool verify) = 0;
    // Asked after the controller refused a read request: true with the number
    // to try next, false when the user cancels. Runs while the link is open.
    virtual bool AskProgramNumber(uint16_t& number, bool verify) = 0;
    // A failed link: its result code and the line that tells the port, its
    // device and, when it could not be opened, why (LinkFailureDetail).
    virtual void ShowLinkResult(TResultCode code, const std::string& detail) = 0;
    // The command's success message; for VERIFY its positive result.
    virtual void ShowSuccess(TControllerCommand command, const std::string& text) = 0;
    // VERIFY's result when at least one region differs: the differing items
    // of each region (none for an identical one), and TypeTextOnlyNote's line
    // when it has one.
    virtual void ShowVerifyResults(const TRegionItems& regions) = 0;
    // LOAD has rebuilt the document; called before its success message.
    // False stops LOAD there, as Cancelled (the interface has told why).
    virtual bool DocumentLoaded() = 0;
    // Bracket the span in which the link is open and bytes move (not the
    // dialogs shown meanwhile). STATUS, whose link stays open while its
    // blocks are shown, does not call them.
    virtual void TransferStarted() = 0;
    virtual void TransferEnded() = 0;
    // STATUS: the controller reports the special state (1..6,
    // ControllerStateOf) of this identity block; no status block follows.
    virtual void ShowControllerState(const TIdentityBlock& identity, int state) = 0;
    // STATUS with the controller in no special state: fetches status blocks
    // through fetch and shows each, for as long as it polls, and returns when
    // polling has ended (the window has closed, watching has stopped, a fetch
    // has failed). The link stays open until then.
    virtual void ShowStatusBlocks(const TIdentityBlock& identity, const TStatusFetch& fetch) = 0;
    // True once the user has asked the command to stop (zelctl: a stop
    // signal). The transaction under way ends; the command then starts no
    // other, drops what it read (LOAD changes no document) and ends as
    // Cancelled without a message.
    virtual bool StopRequested() { return false; }
};

// Texts of the commands' dialogs (UTF-8).
extern const char* const OverwriteWarningText;
std::string ProgramNumberWarningText(bool verify);
extern const char* const DumpSuccessText;
extern const char* const LoadSuccessText;
extern const char* const InitSuccessText;
extern const char* const VerifyPositiveText;

enum class TCommandOutcome {
    Cancelled,    // the user or the interface stopped it; no link result was reported
    LinkFailed,   // ShowLinkResult reported Code
    Succeeded,    // for VERIFY: no region differs
    Differs,      // VERIFY only: ShowVerifyResults listed the regions
    SpecialState, // STATUS only: ShowControllerState reported the controller's state
};

struct TCommandResult {
    TCommandOutcome Outcome;
    TResultCode Code = ZELResult::Ok;
};

// Everything a controller command works with besides the program document.
struct TCommandEnvironment {
    TZELLink& Link;
    TCommandUI& UI;
    // Settings and port number for the default program of LOAD and INIT ZEL-TYPE.
    const TSettingsList& Settings;
    int32_t PortNumber;
    // The PC's clock, read when a command needs it.
    std::function<TClockReading()> Clock = ReadPcClock;
};

// DUMP: confirm, stamp the clock into the document, write its image.
TCommandResult DumpProgram(TCommandEnvironment& env, TZELFile& document);

// LOAD: save guard, warning, identity and image read (retrying with the
// number the user gives after a refusal), then the document is rebuilt from
// the defaults, the controller's image and condensed type text. The rebuild
// is made in a separate document and swapped in only when complete, so the
// document is either unchanged or wholly loaded. firstNumber replaces the
// document's program number for the first request.
TCommandResult LoadProgram(TCommandEnvironment& env, TZELFile& document,
                           std::optional<uint16_t> firstNumber = std::nullopt);

// VERIFY: warning, identity and image read as LOAD, then the comparison of
// regions and type text. Never changes the document.
TCommandResult VerifyProgram(TCommandEnvironment& env, const TZELFile& document,
                             std::optional<uint16_t> firstNumber = std::nullopt);

// The check after a DUMP: reads the image back with the document's program
// number and compares it with the document exactly as VERIFY does (image
// and type text), without VERIFY's warning. A new program's type text is not
// the controller's until a LOAD; the user interface tells when that is the
// only difference (TypeTextOnlyNote).
TCommandResult VerifyWrittenImage(TCommandEnvironment& env, const TZELFile& document);

// INIT ZEL-TYPE: confirm, write a freshly built default program.
TCommandResult InitController(TCommandEnvironment& env);

// STATUS: identity block and state check, then the status blocks the user
// interface fetches: the first by one transaction, each further one from a
// poller that keeps the next request on the line. The link closes once the
// answer to a request still on the line has come in, also when the user
// interface raises; a link failure is reported after that.
TCommandResult ShowControllerStatus(TCommandEnvironment& env);
