/*
 * Drives the controller commands DUMP, VERIFY, LOAD, INIT and status against a simulated
 * controller on COM1 and checks four things: each command's result, the exact sequence of events
 * the scripted user interface records, what reached the simulator, and what became of the
 * document. The fixture builds a default program and gives the simulator that same image, program
 * number and type text, so every command starts with controller and document in agreement. Its
 * destructor runs after each test, including every parameterised one, and checks that the port is
 * closed and no transfer is left open. Small run adapters let table-driven suites reuse the
 * fixture for refused confirmations, a silent controller, single-byte differences for VERIFY,
 * type-text comparison and status polling.
 */
#include "commands/ControllerCommands.h"
#include "document/DefaultProgram.h"
#include "tests/commands/ScriptedCommandUI.h"
#include "tests/common/DocumentFields.h"
#include "tests/common/FixedClock.h"
#include "tests/common/LinkTimeouts.h"
#include "tests/common/RowName.h"
#include "tests/common/SimInstallation.h"
#include "tools/zelsim/ZELSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Turns the region flags into the ascending list of set region indices, so a whole set of marks
// compares with one expected vector; no marks give an empty list.
std::vector<int> MarkedRegions(const TRegionFlags& flags)
{
    std::vector<int> regions;
    for (int region = 0; region < ZELRegionCount; ++region)
        if (flags[static_cast<std::size_t>(region)])
            regions.push_back(region);
    return regions;
}

// Counts logged transactions whose request byte equals request. It reads one snapshot of the log,
// so callers that expect answers still in flight wait for the transaction count first.
int CountRequests(const TZELSimulator& sim, uint8_t request)
{
    const auto log = sim.Transactions();
    return static_cast<int>(std::count_if(log.begin(), log.end(),
                                          [request](const TSimTransaction& t) { return t.Request == request; }));
}

// A controller on COM1 of a test installation that holds the same program
// as the document, and the commands' environment around it. The link waits
// generously: these tests are not about its time-outs.
class ControllerCommandsTest : public testing::Test {
protected:
    // Settings are filled before the default program is built from them, with the same fixed date
    // the environment's clock returns. The simulator then takes the document's own image, number
    // and type text.
    ControllerCommandsTest()
    {
        ApplyDefaultSettings(Settings);
        BuildDefaultProgram(Document, Settings, 1, Sunday5March2006);
        // COM1 of the test installation leads to the simulator's terminal, and Port is set below
        // to this same port number.
        Installation.LinkPort(1, Sim.SlavePath());
        Sim.SetPacing(false);
        Sim.SetImage(ImageOf(Document));
        Sim.SetProgramNumber(Document.GetProgramNumber());
        Sim.SetTypeText(Document.GetTypeText());
        Port.SetPortNumber(1);
        Link.SetTimeouts(GenerousTimeouts());
    }
    // Because this runs for every test, also those where a command throws, every command path is
    // held to closing the port and leaving no transfer open.
    ~ControllerCommandsTest() override
    {
        EXPECT_FALSE(Port.IsOpen()) << "the link must be closed after every command";
        EXPECT_EQ(UI.OpenTransfers, 0);
    }

    TSimInstallation Installation;
    TZELSimulator Sim;
    TSettingsList Settings;
    TZELFile Document;
    TComPort Port;
    // Link keeps a reference to Port, so Port must be declared, and thus constructed, before it.
    TZELLink Link {Port};
    TScriptedCommandUI UI;
    // The environment's clock always returns the fixed test date, so any stamp a command writes
    // can be compared with one made directly from that date.
    TCommandEnvironment Env {Link, UI, Settings, 1, [] { return Sunday5March2006; }};
};

// Builds the event the scripted UI records for a success message; for example, Success("DUMP",
// text) gives "ShowSuccess DUMP: " followed by text.
std::string Success(const std::string& caption, const char* text)
{
    return "ShowSuccess " + caption + ": " + text;
}

TEST_F(ControllerCommandsTest, DumpSendsTheClockStampedDocumentAndReportsSuccess)
{
    const TCommandResult result = DumpProgram(Env, Document);

    EXPECT_EQ(result.Outcome, TCommandOutcome::Succeeded);
    // DUMP asks one confirmation and then reports success; comparing the whole vector also checks
    // that nothing else was shown in between.
    EXPECT_EQ(UI.Events, (std::vector<std::string> {"ConfirmOverwrite DUMP", Success("DUMP", DumpSuccessText)}));
    ASSERT_TRUE(Sim.HasWrittenImage());
    const TZELImage sent = Sim.LastWrittenImage();
    EXPECT_EQ(sent, ImageOf(Document)) << "the stamp goes into the document too";
    const std::vector<uint8_t> stamp {0x80, 0x09, 0x07, 0x14, 0x01, 0x05, 0x03, 0x06};
    // The eight bytes from offset 8184 to the end of the sent image are compared with the expected
    // stamp after clearing the high bit of the second and sixth byte, so those two bits do not
    // take part in the comparison.
    std::vector<uint8_t> clock(sent.begin() + 8184, sent.end());
    clock[1] &= 0x7F;
    clock[5] &= 0x7F;
    EXPECT_EQ(clock, stamp);
}

TEST_F(ControllerCommandsTest, VerifyRightAfterDumpIsPositive)
{
    ASSERT_EQ(DumpProgram(Env, Document).Outcome, TCommandOutcome::Succeeded);
    // Only the events of VERIFY itself are checked, so those of the preceding DUMP are dropped.
    UI.Events.clear();

    const TCommandResult result = VerifyProgram(Env, Document);

    EXPECT_EQ(result.Outcome, TCommandOutcome::Succeeded);
    EXPECT_EQ(UI.Events, (std::vector<std::string> {"ConfirmProgramNumbers VERIFY",
                                                    Success("VERIFY", VerifyPositiveText)}));
}

TEST_F(ControllerCommandsTest, LoadWithMatchingNumberRebuildsTheDocumentFromTheController)
{
    TZELImage controllerImage = ImageOf(Document);
    // Two bytes now differ from the document, so the image comparison after LOAD can only pass if
    // the document takes the controller's bytes exactly as read.
    controllerImage[0] ^= 0x5A;
    controllerImage[8183] ^= 0xFF; // the checksum comes as it is
    Sim.SetImage(controllerImage);
    // The two blanks in this text are condensed away: the document is expected to hold
    // "ZEL-64/NV9.52" afterwards.
    Sim.SetTypeText("ZEL-64/N  V9.52");
    Document.SetTitleText("ein geändertes Programm");

    const TCommandResult result = LoadProgram(Env, Document);

    EXPECT_EQ(result.Outcome, TCommandOutcome::Succeeded);
    EXPECT_EQ(UI.Events, (std::vector<std::string> {"QuerySaveChanges LOAD", "ConfirmProgramNumbers LOAD",
                                                    "DocumentLoaded", Success("LOAD", LoadSuccessText)}));
    EXPECT_EQ(ImageOf(Document), controllerImage);
    EXPECT_EQ(Document.GetTypeText(), "ZEL-64/NV9.52");
    // The title set before LOAD does not survive the rebuild; the document ends up with the title
    // a fresh default program has.
    TZELFile defaults;
    BuildDefaultProgram(defaults, Settings, 1, Sunday5March2006);
    EXPECT_EQ(Document.GetTitleText(), defaults.GetTitleText());
}

TEST_F(ControllerCommandsTest, LoadAfterRefusalAsksWithTheDocumentNumberUntilTheRightOne)
{
    TZELImage controllerImage = ImageOf(Document);
    SetImageProgramNumber(controllerImage, 4660);
    Sim.SetImage(controllerImage);
    Sim.SetProgramNumber(4660);
    // Trace: the first question shows the document's number and gets 1111, which does not match
    // the controller's 4660. The second question shows 1111 and gets 4660, which matches, so LOAD
    // goes on to rebuild the document.
    UI.NumberAnswers = {1111, 4660};
    const std::string firstAsk = "AskProgramNumber " + std::to_string(Document.GetProgramNumber()) + " LOAD";

    const TCommandResult result = LoadProgram(Env, Document);

    EXPECT_EQ(result.Outcome, TCommandOutcome::Succeeded);
    EXPECT_EQ(UI.Events,
              (std::vector<std::string> {"QuerySaveChanges LOAD", "ConfirmProgramNumbers LOAD",
                                         firstAsk,
                                         "AskProgramNumber 1111 LOAD", "DocumentLoaded",
                                         Success("LOAD", LoadSuccessText)}));
    // The simulator logs a transaction after its answer has gone out.
    ASSERT_TRUE(Sim.WaitForTransactions(4, 5000));
    // The four logged transactions are one identity request and three read requests; asking for
    // the number again does not repeat the identity request.
    EXPECT_EQ(CountRequests(Sim, ZELByte::IdentityRequest), 1) << "the identity is not requested again";
    EXPECT_EQ(CountRequests(Sim, ZELByte::ReadRequest), 3);
    EXPECT_EQ(Document.GetProgramNumber(), 4660);
}

// zelctl stops LOAD here when it cannot save the program read.
TEST_F(ControllerCommandsTest, LoadStoppedAfterTheRebuildShowsNoSuccess)
{
    // When the UI's DocumentLoaded answer is false, LOAD ends Cancelled right after the rebuild,
    // and no success message follows.
    UI.DocumentLoadedAnswer = false;

    const TCommandResult result = LoadProgram(Env, Document);

    EXPECT_EQ(result.Outcome, TCommandOutcome::Cancelled);
    EXPECT_EQ(UI.Events.back(), "DocumentLoaded");
    EXPECT_EQ(UI.OpenTransfers, 0);
}

TEST_F(ControllerCommandsTest, LoadCancelledInTheNumberDialogShowsNothingAndChangesNothing)
{
    // The controller's number differs from the document's and no answer is scripted, so LOAD stops
    // at the first number question. The document bytes are compared before and after to show that
    // nothing was changed.
    Sim.SetProgramNumber(4660);
    const std::string before = DocumentBytes(Document);
    const std::string ask = "AskProgramNumber " + std::to_string(Document.GetProgramNumber()) + " LOAD";

    const TCommandResult result = LoadProgram(Env, Document);

    EXPECT_EQ(result.Outcome, TCommandOutcome::Cancelled);
    EXPECT_EQ(UI.Events.back(), ask);
    EXPECT_EQ(DocumentBytes(Document), before);
}

TEST_F(ControllerCommandsTest, LoadWhoseTypeTextDoesNotFitLeavesTheDocumentWhole)
{
    Sim.SetTypeText("ABCDEFGHIJKLMNOP"); // nothing to condense away: 16 characters
    const std::string before = DocumentBytes(Document);

    // The exception comes after the program-number confirmation, and the document bytes must still
    // be unchanged; the fixture's destructor checks that the link was closed on the way out.
    EXPECT_THROW(LoadProgram(Env, Document), EZELFileTextTooLong);

    EXPECT_EQ(DocumentBytes(Document), before);
    EXPECT_EQ(UI.Events.back(), "ConfirmProgramNumbers LOAD");
}

TEST_F(ControllerCommandsTest, VerifyOfAnEmptyDocumentRaisesWithTheLinkClosed)
{
    // A cleared document makes VERIFY throw EZELFileEmpty; the destructor still requires the port
    // to be closed afterwards.
    Document.Clear();
    EXPECT_THROW(VerifyProgram(Env, Document), EZELFileEmpty);
}

TEST_F(ControllerCommandsTest, InitControllerSendsAFreshStampedDefaultProgramAndLeavesTheDocument)
{
    Document.SetTitleText("bleibt wie es ist");
    const std::string before = DocumentBytes(Document);

    const TCommandResult result = InitController(Env);

    EXPECT_EQ(result.Outcome, TCommandOutcome::Succeeded);
    EXPECT_EQ(UI.Events, (std::vector<std::string> {"ConfirmOverwrite INIT ZEL-TYPE",
                                                    Success("INIT ZEL-TYPE", InitSuccessText)}));
    EXPECT_EQ(DocumentBytes(Document), before);
    // The expected image is built independently: a default program made with the same settings,
    // port number and date, then stamped with the fixed date.
    TZELFile expected;
    BuildDefaultProgram(expected, Settings, 1, Sunday5March2006);
    StampClock(expected, Sunday5March2006);
    ASSERT_TRUE(Sim.HasWrittenImage());
    EXPECT_EQ(Sim.LastWrittenImage(), ImageOf(expected));
}

using TCommandRun = std::function<TCommandResult(TCommandEnvironment&, TZELFile&)>;

// These adapters give every command the same signature, so one table row can hold any of them;
// INIT and status ignore the document.
TCommandResult RunDump(TCommandEnvironment& env, TZELFile& document) { return DumpProgram(env, document); }
TCommandResult RunLoad(TCommandEnvironment& env, TZELFile& document) { return LoadProgram(env, document); }
TCommandResult RunVerify(TCommandEnvironment& env, TZELFile& document) { return VerifyProgram(env, document); }
TCommandResult RunInit(TCommandEnvironment& env, TZELFile&) { return InitController(env); }
TCommandResult RunStatus(TCommandEnvironment& env, TZELFile&) { return ShowControllerStatus(env); }

// One refusal case. Answer sets the UI answer that refuses, and Events is the complete event list
// expected before the command gives up.
struct TCancelRow {
    std::string Name;
    TCommandRun Run;
    std::function<void(TScriptedCommandUI&)> Answer;
    std::vector<std::string> Events;
};

class CommandCancelTest : public ControllerCommandsTest, public testing::WithParamInterface<TCancelRow> {};

TEST_P(CommandCancelTest, SendsNothingAndShowsNothingMore)
{
    // The refusing answer must be in place before the command runs.
    GetParam().Answer(UI);
    const std::string before = DocumentBytes(Document);

    const TCommandResult result = GetParam().Run(Env, Document);

    EXPECT_EQ(result.Outcome, TCommandOutcome::Cancelled);
    EXPECT_EQ(UI.Events, GetParam().Events);
    // Not a single byte reached the simulator, and the document bytes are unchanged.
    EXPECT_EQ(Sim.BytesReceived(), 0);
    EXPECT_EQ(DocumentBytes(Document), before);
}

// The two LOAD rows show the order of its questions: the save question comes first, then the
// program-number warning, which is reached only once saving has been agreed to.
INSTANTIATE_TEST_SUITE_P(
    Warnings, CommandCancelTest,
    testing::Values(
        TCancelRow {"Dump", RunDump, [](TScriptedCommandUI& ui) { ui.OverwriteAnswer = false; },
                    {"ConfirmOverwrite DUMP"}},
        TCancelRow {"Init", RunInit, [](TScriptedCommandUI& ui) { ui.OverwriteAnswer = false; },
                    {"ConfirmOverwrite INIT ZEL-TYPE"}},
        TCancelRow {"LoadSaveGuard", RunLoad, [](TScriptedCommandUI& ui) { ui.SaveAnswer = false; },
                    {"QuerySaveChanges LOAD"}},
        TCancelRow {"LoadWarning", RunLoad, [](TScriptedCommandUI& ui) { ui.ProgramNumbersAnswer = false; },
                    {"QuerySaveChanges LOAD", "ConfirmProgramNumbers LOAD"}},
        TCancelRow {"Verify", RunVerify, [](TScriptedCommandUI& ui) { ui.ProgramNumbersAnswer = false; },
                    {"ConfirmProgramNumbers VERIFY"}}),
    RowName());

struct TSilenceRow {
    std::string Name;
    TCommandRun Run;
    bool DocumentStamped; // DUMP stamps the clock before it opens the link
};

class SilentControllerTest : public ControllerCommandsTest, public testing::WithParamInterface<TSilenceRow> {};

TEST_P(SilentControllerTest, ReportsNotReadyAfterTheFirstRequest)
{
    Link.SetTimeouts(TLinkTimeouts {}); // nothing ever comes: the protocol's time-outs
    Sim.SetFault(TSimFault::Silence);
    // With the clock control set to 0, the before-and-after comparison shows whether a command
    // changed the document at all.
    Document.SetClockControl(0);
    const std::string before = DocumentBytes(Document);

    const TCommandResult result = GetParam().Run(Env, Document);

    EXPECT_EQ(result.Outcome, TCommandOutcome::LinkFailed);
    EXPECT_EQ(result.Code, ZELResult::NotReady);
    EXPECT_EQ(UI.Events.back(), "ShowLinkResult 5");
    EXPECT_EQ(UI.LinkDetail, "COM1 -> " + DeviceTarget(ComPortDevice(1)));
    EXPECT_EQ(Sim.BytesReceived(), 1) << "nothing after the unanswered request";
    // Only the Dump row expects the document to differ afterwards; every other command leaves it
    // untouched even when the link fails.
    EXPECT_EQ(DocumentBytes(Document) != before, GetParam().DocumentStamped);
}

INSTANTIATE_TEST_SUITE_P(Commands, SilentControllerTest,
                         testing::Values(TSilenceRow {"Dump", RunDump, true}, TSilenceRow {"Load", RunLoad, false},
                                         TSilenceRow {"Verify", RunVerify, false},
                                         TSilenceRow {"Init", RunInit, false},
                                         TSilenceRow {"Status", RunStatus, false}),
                         RowName());

// One VERIFY case. The byte at Offset is XORed with Mask, and Regions lists the region indices
// expected to be marked. An empty list means VERIFY must still report a match.
struct TDifferenceRow {
    std::string Name;
    int32_t Offset;
    uint8_t Mask;
    std::vector<int> Regions;
};

class VerifyDifferenceTest : public ControllerCommandsTest, public testing::WithParamInterface<TDifferenceRow> {};

TEST_P(VerifyDifferenceTest, MarksExactlyTheRegionOfTheByte)
{
    TZELImage controllerImage = ImageOf(Document);
    controllerImage[static_cast<std::size_t>(GetParam().Offset)] ^= GetParam().Mask;
    Sim.SetImage(controllerImage);
    // The program number is read back from the changed image, and the scripted answer agrees with
    // it, so even the row that flips a program-number byte passes the number check.
    Sim.SetProgramNumber(ImageProgramNumber(controllerImage));
    UI.NumberAnswers = {ImageProgramNumber(controllerImage)};

    const TCommandResult result = VerifyProgram(Env, Document);

    if (GetParam().Regions.empty()) {
        EXPECT_EQ(result.Outcome, TCommandOutcome::Succeeded);
        EXPECT_EQ(UI.Events.back(), Success("VERIFY", VerifyPositiveText));
    } else {
        EXPECT_EQ(result.Outcome, TCommandOutcome::Differs);
        EXPECT_EQ(UI.Events.back(), "ShowVerifyResults");
        EXPECT_EQ(MarkedRegions(UI.ShownRegions), GetParam().Regions);
    }
}

// Worked cases: at offset 8189, mask 0x80 marks region 15, but mask 0x7F in the same byte marks
// nothing. A flipped byte at 8183 also marks nothing.
INSTANTIATE_TEST_SUITE_P(
    Bytes, VerifyDifferenceTest,
    testing::Values(TDifferenceRow {"Modem6981", 6981, 0x01, {13}}, TDifferenceRow {"Vector6982", 6982, 0x01, {11}},
                    TDifferenceRow {"Factor6983", 6983, 0x01, {7}},
                    TDifferenceRow {"ProgramNumber6790", 6790, 0x01, {14}},
                    TDifferenceRow {"ClockFlag8189", 8189, 0x80, {15}},
                    TDifferenceRow {"ClockDay8189", 8189, 0x7F, {}},
                    TDifferenceRow {"Checksum8183", 8183, 0xFF, {}},
                    TDifferenceRow {"Instructions", 17, 0x10, {0}}),
    RowName());

struct TTypeTextRow {
    std::string Name;
    std::string ControllerText; // 16 characters as the identity block holds them
    std::string DocumentText;
    bool Differs;
};

class VerifyTypeTextTest : public ControllerCommandsTest, public testing::WithParamInterface<TTypeTextRow> {};

TEST_P(VerifyTypeTextTest, ComparesTheCondensedTypeTextExactly)
{
    Sim.SetTypeText(GetParam().ControllerText);
    Document.SetTypeText(GetParam().DocumentText);

    VerifyProgram(Env, Document);

    if (GetParam().Differs) {
        EXPECT_EQ(MarkedRegions(UI.ShownRegions), std::vector<int> {ZELRegionType});
        const std::vector<TImageItem>& items = UI.ShownItems[ZELRegionType];
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].Name, "Typtext");
        // The item shows the document's type text in double quotes.
        EXPECT_EQ(items[0].FileValue, "\"" + GetParam().DocumentText + "\"");
    } else
        EXPECT_EQ(UI.Events.back(), Success("VERIFY", VerifyPositiveText));
}

// These rows show that the comparison runs on condensed text. "ZEL-32/N  V9.521" loses its two
// inner blanks and equals "ZEL-32/NV9.521", but a trailing blank is kept, so "ZEL-32/N  V9.52 "
// differs from "ZEL-32/NV9.52". The star form "*ZEL-64/N,V9.51X" equals "ZEL-64/N,V9.51".
INSTANTIATE_TEST_SUITE_P(
    Texts, VerifyTypeTextTest,
    testing::Values(TTypeTextRow {"BlanksCondensedAway", "ZEL-32/N  V9.521", "ZEL-32/NV9.521", false},
                    TTypeTextRow {"OtherType", "ZEL-16/N  V9.521", "ZEL-32/NV9.521", true},
                    TTypeTextRow {"TrailingBlankKept", "ZEL-32/N  V9.52 ", "ZEL-32/NV9.52", true},
                    TTypeTextRow {"StarForm", "*ZEL-64/N,V9.51X", "ZEL-64/N,V9.51", false}),
    RowName());

constexpr int32_t WaitMs = 5000;

// The first block comes by one transaction, each further one from the
// poller, which has sent the next request when it hands a block over; the
// answer to that last request comes in before the link closes.
TEST_F(ControllerCommandsTest, StatusShowsTheIdentityAndPollsUntilTheUserEnds)
{
    Sim.SetSecondText("SIM V1.0");
    UI.StatusBlocksWanted = 3;

    const TCommandResult result = ShowControllerStatus(Env);

    EXPECT_EQ(result.Outcome, TCommandOutcome::Succeeded);
    EXPECT_EQ(result.Code, ZELResult::Ok);
    EXPECT_EQ(UI.Events, std::vector<std::string> {"ShowStatusBlocks"});
    // The second text comes back blank-padded to 16 characters.
    EXPECT_EQ(IdentitySecondText(UI.ShownIdentity), "SIM V1.0        ");
    EXPECT_EQ(UI.FetchedBlocks.size(), 3u);
    // Five transactions are the identity request plus four status requests: one for each of the
    // three blocks handed over, and one more already sent when the third was handed over.
    ASSERT_TRUE(Sim.WaitForTransactions(1 + 4, WaitMs));
    EXPECT_EQ(CountRequests(Sim, ZELByte::StatusRequest), 4);
}

// StateByte is placed in the identity answer, and State is the number the UI is expected to be
// shown for it.
struct TStatusStateRow {
    std::string Name;
    uint8_t StateByte;
    int State;
};

class StatusStateTest : public ControllerCommandsTest, public testing::WithParamInterface<TStatusStateRow> {};

TEST_P(StatusStateTest, ShowsTheStateAndRequestsNoStatus)
{
    Sim.SetStateByte(GetParam().StateByte);

    const TCommandResult result = ShowControllerStatus(Env);

    EXPECT_EQ(result.Outcome, TCommandOutcome::SpecialState);
    EXPECT_EQ(result.Code, ZELResult::Ok);
    EXPECT_EQ(UI.Events, std::vector<std::string> {"ShowControllerState " + std::to_string(GetParam().State)});
    EXPECT_EQ(UI.ShownIdentity[0], GetParam().StateByte);
    // Only the identity request was sent; a special state ends the command before any status
    // request.
    EXPECT_EQ(Sim.BytesReceived(), 1) << "the identity request alone";
}

INSTANTIATE_TEST_SUITE_P(States, StatusStateTest,
                         testing::Values(TStatusStateRow {"ProgramError", 0x03, 1},
                                         TStatusStateRow {"Reset", 0x18, 4}, TStatusStateRow {"Stop", 0x80, 6}),
                         RowName());

// BlocksBefore is the count of blocks fetched when the fault is switched on; 0 means it is on from
// the start.
struct TStatusFailureRow {
    std::string Name;
    std::size_t BlocksBefore; // fetched before the controller's answers fall short
};

class StatusFailureTest : public ControllerCommandsTest, public testing::WithParamInterface<TStatusFailureRow> {};

// A failed fetch ends polling; its result is reported once the user
// interface has returned and the link is closed.
TEST_P(StatusFailureTest, ReportsTheFailedFetchAfterPollingHasEnded)
{
    const std::size_t before = GetParam().BlocksBefore;
    // With 0 the very first fetch fails. Otherwise the Polled callback switches the fault on once
    // that many blocks have been fetched, so the next fetch falls short.
    if (before == 0)
        Sim.SetFault(TSimFault::ShortStatus);
    UI.StatusBlocksWanted = 5;
    UI.Polled = [this, before](std::size_t fetched) {
        if (fetched == before)
            Sim.SetFault(TSimFault::ShortStatus);
    };

    const TCommandResult result = ShowControllerStatus(Env);

    EXPECT_EQ(result.Outcome, TCommandOutcome::LinkFailed);
    EXPECT_EQ(result.Code, ZELResult::NotReady);
    // The failure is recorded inside ShowStatusBlocks, and the link result is shown only after
    // that call has returned.
    EXPECT_EQ(UI.Events, (std::vector<std::string> {"ShowStatusBlocks", "fetch failed after " + std::to_string(before),
                                                    "ShowLinkResult 5"}));
    EXPECT_EQ(UI.LinkDetail, "COM1 -> " + DeviceTarget(ComPortDevice(1)));
}

INSTANTIATE_TEST_SUITE_P(Fetches, StatusFailureTest,
                         testing::Values(TStatusFailureRow {"FirstBlock", 0}, TStatusFailureRow {"Refresh", 1}),
                         RowName());

// The stray byte behind the third block fails that fetch, as an answer out
// of step; no block is shifted by it, before or after.
TEST_F(ControllerCommandsTest, StatusEndsAtAStrayByteWithoutAShiftedBlock)
{
    Sim.SetFault(TSimFault::Stray);
    UI.StatusBlocksWanted = 5;

    const TCommandResult result = ShowControllerStatus(Env);

    EXPECT_EQ(result.Outcome, TCommandOutcome::LinkFailed);
    EXPECT_EQ(result.Code, ZELResult::ProtocolError);
    EXPECT_EQ(UI.Events,
              (std::vector<std::string> {"ShowStatusBlocks", "fetch failed after 2", "ShowLinkResult 6"}));
    const TZELImage image = ImageOf(Document);
    // Each fetched block from byte 96 on must equal the document image from offset 6688, so a
    // block shifted by the stray byte would fail here.
    for (const TStatusBlock& block : UI.FetchedBlocks)
        EXPECT_TRUE(std::equal(block.begin() + 96, block.end(), image.begin() + 6688)) << "the constants in place";
    UI.Events.clear();
    UI.FetchedBlocks.clear();
    Sim.SetFault(TSimFault::None);
    // A second run without the fault must succeed, which shows the stray byte left nothing unread
    // on the link.
    EXPECT_EQ(ShowControllerStatus(Env).Outcome, TCommandOutcome::Succeeded) << "the controller is in step";
}

TEST_F(ControllerCommandsTest, StatusClosesTheLinkWhenTheUserInterfaceRaises)
{
    UI.StatusBlocksWanted = 3;
    // The exception is thrown from inside the UI during polling, on the second fetched block.
    UI.Polled = [](std::size_t fetched) {
        if (fetched == 2)
            throw EZELFileEmpty();
    };

    EXPECT_THROW(ShowControllerStatus(Env), EZELFileEmpty);

    // An exception from the UI passes straight through: no link result is shown, yet the port
    // still ends up closed.
    EXPECT_EQ(UI.Events, std::vector<std::string> {"ShowStatusBlocks"}) << "no link message";
    EXPECT_FALSE(Port.IsOpen());
    UI.Polled = nullptr;
    UI.FetchedBlocks.clear();
    EXPECT_EQ(ShowControllerStatus(Env).Outcome, TCommandOutcome::Succeeded) << "the controller is in step";
}

} // namespace
