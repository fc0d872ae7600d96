/*
 * Drives the copied zelctl binary end to end against the simulated controller. Each test sets the
 * simulator's image, texts, state byte, program number or fault, runs one command, and checks the
 * exit status, stdout, stderr, the files left behind and what the simulator received or had
 * written. Parameterised suites repeat one check over several commands and replace the
 * placeholders FILE, NEW and DEVICE with the fixture's paths. Status modes that keep polling run
 * as background processes stopped by SIGINT, or under the timeout tool. Their CSV output is read
 * back with ReadStatusRecording.
 */
#include "document/ImageMap.h"
#include "link/ComPort.h"
#include "polling/StatusRecording.h"
#include "status/StatusTimestamp.h"
#include "tests/common/ProcessName.h"
#include "tests/common/RowName.h"
#include "tests/common/WaitUntil.h"
#include "tests/tools/BackgroundProgram.h"
#include "tests/tools/ZelctlLinkFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The exit status that dump --verify and verify give when the file and the controller differ, even
// if only in the type text.
constexpr int ExitVerifyDiffers = 10;

// The exit status that info and status give when the controller reports a special state byte.
constexpr int ExitControllerState = 9;
// The exit status the test expects from unlinking a port entry that is not there.
constexpr int ExitNoInput = 66;

TEST_F(ZelctlLink, InfoShowsTheIdentityWithControllerTextsAsUtf8)
{
    // The byte \x84 must come out as "ä" in UTF-8. The type text appears both padded to sixteen
    // characters, "ZEL-64/N äV9.52 ", and condensed without spaces.
    Sim.SetTypeText("ZEL-64/N \x84V9.52");
    Sim.SetSecondText("Halle 2");

    const TProgramRun run = Run({"info"});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_TRUE(Contains(run.Out, "0x00 Es liegt kein besonderer Zustand der ZEL vor.")) << run.Out;
    EXPECT_TRUE(Contains(run.Out, "\"ZEL-64/N äV9.52 \"")) << run.Out;
    EXPECT_TRUE(Contains(run.Out, "\"ZEL-64/NäV9.52\"")) << run.Out;
    EXPECT_TRUE(Contains(run.Out, "\"Halle 2         \"")) << run.Out;
}

// A controller's text cannot drive the terminal: escape and bell show as
// their glyphs.
TEST_F(ZelctlLink, InfoShowsControlBytesOfTheControllerAsGlyphs)
{
    Sim.SetSecondText("\x1B[2J\x07Halle");

    const TProgramRun run = Run({"info"});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    // No raw escape byte may reach stdout. ESC is expected as U+2190 and BEL as U+2022, and the
    // field is still padded to sixteen characters.
    EXPECT_EQ(run.Out.find('\x1B'), std::string::npos) << run.Out;
    EXPECT_TRUE(Contains(run.Out, "\"\u2190[2J\u2022Halle      \"")) << run.Out;
}

TEST_F(ZelctlLink, InfoReportsASpecialStateWithStatus9)
{
    // The state line with its message is still printed, but the exit status is ExitControllerState
    // rather than 0.
    Sim.SetStateByte(0x18);
    const TProgramRun run = Run({"info"});
    EXPECT_EQ(run.ExitStatus, ExitControllerState);
    EXPECT_TRUE(Contains(run.Out, "0x18 ZEL: RESET-Mode!")) << run.Out;
}

// LOAD's image stalls halfway, far beyond its time-out, and its rest comes
// late, paced over some 400 ms, while info after info asks for the identity:
// each shows the controller's identity or fails, none shows image bytes as an
// identity with success.
TEST_F(ZelctlLink, InfoAfterAStalledLoadShowsTheIdentityOrFails)
{
    // Pacing and a delay of 6000 let the stalled rest of the image come long after load has given
    // up, so late bytes can still be on the line when info asks.
    Sim.SetPacing(true);
    Sim.SetDelay(6000);
    // The stall is set only when load sends its read request, so the link is open and the transfer
    // has begun before the simulator stops answering.
    Sim.SetRequestObserver([this](uint8_t request) {
        if (request == ZELByte::ReadRequest)
            Sim.SetFault(TSimFault::Stall);
    });
    // RunPlain is used with --device only, without the --timeout that Run would add.
    const TProgramRun load = RunPlain({"load", Folder.Path("Stalled.ZEL"), "--device", Sim.SlavePath()});
    EXPECT_NE(load.ExitStatus, 0) << load.Out;
    // Observer and fault are cleared before any info runs, so only the stalled transfer's late
    // bytes can disturb the answers that follow.
    Sim.SetRequestObserver(nullptr);
    Sim.SetFault(TSimFault::None);
    int runs = 0;
    // Each attempt must either fail or show the document's type text. Success with anything else
    // would mean image bytes were taken as an identity. The loop ends at the first success, or
    // when WaitUntil gives up.
    const bool answered = WaitUntil([&] {
        const TProgramRun info = Run({"info"});
        ++runs;
        EXPECT_TRUE(info.ExitStatus != 0 || Contains(info.Out, Document.GetTypeText())) << info.Out;
        return info.ExitStatus == 0;
    });
    EXPECT_TRUE(answered) << runs << " runs";
}

TEST_F(ZelctlLink, PortComesFromTheSettingsBesideZelctl)
{
    // Port 2 is chosen in the ZEL9PROG.INI beside the copied zelctl. RunPlain passes no --device,
    // so only the settings can lead zelctl through ports/COM2 to the simulator.
    SettingsLine(Settings, PortNumberLine) = "2";
    SaveSettings(Settings, Folder.Path("ZEL9PROG.INI"));
    LinkPort(2, Sim.SlavePath());

    const TProgramRun run = RunPlain({"info"});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_TRUE(Contains(run.Out, Document.GetTypeText())) << run.Out;
}

TEST_F(ZelctlLink, DumpStampsTheClockIntoTheImageSentAndVerifiesIt)
{
    const std::string fileBefore = ReadFileBytes(ProgramFile());

    const TProgramRun run = Run({"dump", ProgramFile(), "--verify"});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out, "Das Programm wurde erfolgreich zur ZEL-Steuerung übertragen!\n"
                       "Dieser Vergleich war positiv!\n");
    EXPECT_EQ(ReadFileBytes(ProgramFile()), fileBefore) << "the file on disk stays as it is";
    ASSERT_TRUE(Sim.HasWrittenImage());
    const TZELImage sent = Sim.LastWrittenImage();
    EXPECT_EQ(sent[8184], 0x80) << "clock stamp control byte";
    const TZELImage original = ImageOf(Document);
    // Only bytes before index 8183 must match the document, so the stamped tail is left out of the
    // comparison.
    EXPECT_TRUE(std::equal(sent.begin(), sent.begin() + 8183, original.begin()));
}

// The controller keeps its own type text; a program fresh from "new" holds
// the default one. The read-back after DUMP compares as verify does, and both
// say that the type text is all that differs.
TEST_F(ZelctlLink, DumpVerifyAndVerifyAgreeWhenOnlyTheTypeTextDiffers)
{
    // The controller's type text differs from the document's default. The expected note shows it
    // condensed, "ZEL-64/N  V9.521" becoming "ZEL-64/NV9.521".
    Sim.SetTypeText("ZEL-64/N  V9.521");

    const TProgramRun dump = Run({"dump", ProgramFile(), "--verify"});
    const TProgramRun verify = Run({"verify", ProgramFile()});

    EXPECT_EQ(dump.ExitStatus, ExitVerifyDiffers) << dump.Out << dump.Err;
    EXPECT_EQ(verify.ExitStatus, ExitVerifyDiffers) << verify.Out << verify.Err;
    const std::string note = "Nur der Typtext weicht ab: Datei \"" + Document.GetTypeText() +
                             "\", Steuerung \"ZEL-64/NV9.521\".\n";
    // The note appears exactly once and exactly one region is reported as differing, so the type
    // text alone makes the difference.
    EXPECT_EQ(Occurrences(verify.Out, note), 1) << verify.Out;
    EXPECT_EQ(Occurrences(verify.Out, ": verschieden\n"), 1) << verify.Out;
    // dump --verify prints its transfer message followed by exactly what verify prints, so both
    // share one comparison report.
    EXPECT_EQ(dump.Out, "Das Programm wurde erfolgreich zur ZEL-Steuerung übertragen!\n" + verify.Out);
}

TEST_F(ZelctlLink, LoadBuildsTheDocumentFromTheControllerAndSavesIt)
{
    TZELImage controllerImage = ImageOf(Document);
    // Flipping one byte shows that the saved document came from the controller and not from
    // Program.ZEL.
    controllerImage[100] ^= 0xFF;
    Sim.SetImage(controllerImage);
    Sim.SetTypeText("ZEL-32/N  V9.521");
    const std::string target = Folder.Path("Geladen.ZEL");

    const TProgramRun run = Run({"load", target});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out, "Das Programm wurde erfolgreich aus der ZEL-Steuerung gelesen!\n");
    TZELFile loaded;
    loaded.LoadFromFile(target);
    EXPECT_EQ(ImageOf(loaded), controllerImage);
    // The controller's type text is saved condensed, with the spaces removed.
    EXPECT_EQ(loaded.GetTypeText(), "ZEL-32/NV9.521");
}

TEST_F(ZelctlLink, RefusedLoadHintsAtNumberAndSavesNothing)
{
    // The simulator now wants program number 4660. Load without --number must be refused with 7,
    // hint at --number and create no file. The same load with --number 4660 succeeds.
    Sim.SetProgramNumber(4660);
    const std::string target = Folder.Path("Geladen.ZEL");

    const TProgramRun refused = Run({"load", target});

    EXPECT_EQ(refused.ExitStatus, 7);
    EXPECT_TRUE(Contains(refused.Err, "Die ZEL hat den Zugriff verweigert.")) << refused.Err;
    EXPECT_TRUE(Contains(refused.Err, "--number")) << refused.Err;
    EXPECT_FALSE(fs::exists(target));

    const TProgramRun granted = Run({"load", target, "--number", "4660"});
    EXPECT_EQ(granted.ExitStatus, 0) << granted.Err;
    EXPECT_TRUE(fs::exists(target));
}

// The program read cannot be saved (a folder stands at the name, which
// --force does not replace): the file's failure is the outcome, with no word
// of success. A missing folder is found before the controller is asked
// (ZelctlLoadTarget).
TEST_F(ZelctlLink, LoadIntoAFileThatCannotBeCreatedEndsWithTheFilesFailure)
{
    // The target is the existing ports folder, so only the save fails. --number matches the
    // simulator, so the read itself is granted.
    const std::string target = Folder.Path("ports");

    const TProgramRun run = Run({"load", target, "--force", "--number", std::to_string(Document.GetProgramNumber())});

    EXPECT_EQ(run.ExitStatus, 73) << run.Err;
    EXPECT_EQ(run.Out, "");
    // rfind at position 0 checks that stderr begins with the message and the target path. The
    // reason after the colon is left open.
    EXPECT_EQ(run.Err.rfind("ZEL-Datei konnte nicht erzeugt werden.\n" + target + ": ", 0), 0U) << run.Err;
    EXPECT_GT(Sim.BytesReceived(), 0) << "the program was read";
}

TEST_F(ZelctlLink, LoadTakesTheNumberOfAnExistingFile)
{
    // With no --number, load takes the number from the existing file. A simulator number one
    // higher is refused with 7, and the matching number succeeds and, with --force, overwrites the
    // file.
    const std::vector<std::string> args = {"load", ProgramFile(), "--force"};
    Sim.SetProgramNumber(static_cast<uint16_t>(Document.GetProgramNumber() + 1));
    EXPECT_EQ(Run(args).ExitStatus, 7);
    Sim.SetProgramNumber(Document.GetProgramNumber());
    EXPECT_EQ(Run(args).ExitStatus, 0);
}

TEST_F(ZelctlLink, VerifyListsTheRegionsThatDiffer)
{
    TZELImage controllerImage = ImageOf(Document);
    // One bit flipped in one region. That region must be reported as differing and the other
    // fifteen as identical.
    controllerImage[6981] ^= 0x01;
    Sim.SetImage(controllerImage);

    const TProgramRun run = Run({"verify", ProgramFile()});

    EXPECT_EQ(run.ExitStatus, ExitVerifyDiffers);
    EXPECT_TRUE(Contains(run.Out, "RS485 / Drucker / Modem: verschieden\n")) << run.Out;
    EXPECT_EQ(Occurrences(run.Out, ": identisch\n"), 15) << run.Out;
}

TEST_F(ZelctlLink, InitWritesADefaultProgram)
{
    // An empty image on the simulator shows that init writes the default program. Only the first
    // 4096 bytes are compared with the document.
    Sim.SetImage(TZELImage {});

    const TProgramRun run = Run({"init"});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out, "Die ZEL-Steuerung wurde erfolgreich initialisiert!\n");
    ASSERT_TRUE(Sim.HasWrittenImage());
    const TZELImage sent = Sim.LastWrittenImage();
    const TZELImage defaults = ImageOf(Document);
    EXPECT_TRUE(std::equal(sent.begin(), sent.begin() + 4096, defaults.begin())) << "the default instructions";
}

// Name labels the test instance through RowName. Args is the command line handed to Run.
struct TSettingsErrorRow {
    std::string Name;
    std::vector<std::string> Args;
};

class ZelctlSettingsError : public ZelctlLink, public testing::WithParamInterface<TSettingsErrorRow> {};

// The message names the settings file and its line once, and the controller
// is not asked anything.
TEST_P(ZelctlSettingsError, WithASettingsLineTooLongSendsNothing)
{
    // A title of 100 characters is too long for its field, so zelctl must stop while reading the
    // settings, before it opens the link.
    SettingsLine(Settings, 1) = std::string(100, 'T'); // the title text
    SaveSettings(Settings, Folder.Path("ZEL9PROG.INI"));

    const TProgramRun run = Run(GetParam().Args);

    EXPECT_EQ(run.ExitStatus, 78);
    EXPECT_EQ(run.Err, "Der angegebene Text ist zu lang.\nDie Einstellungsdatei " + Folder.Path("ZEL9PROG.INI") +
                           ", Zeile 1: zu lang für das Feld Titeltext\n");
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(Sim.BytesReceived(), 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, ZelctlSettingsError,
                         testing::Values(TSettingsErrorRow {"Init", {"init"}}, TSettingsErrorRow {"Status", {"status"}}),
                         RowName());

TEST_F(ZelctlLink, StatusJsonDecodesEveryKind)
{
    const TProgramRun run = Run({"status", "--json", "--file", ProgramFile()});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(Occurrences(run.Out, "\n"), 1) << "one JSON object on one line";
    // Each of the seven kinds appears once. Inputs end at I32, markers reach M128, and exactly 16
    // + 16 + 48 entries carry a value instead of "on".
    EXPECT_EQ(Occurrences(run.Out, "\"kind\":"), 7);
    for (const char* kind : {"INPUT", "OUTPUT", "MARKER", "FLAG", "COUNTER", "TIMER", "CONSTANT"})
        EXPECT_TRUE(Contains(run.Out, std::string("\"kind\":\"") + kind + "\"")) << kind;
    EXPECT_TRUE(Contains(run.Out, "{\"name\":\"I32\",\"on\":")) << run.Out;
    EXPECT_FALSE(Contains(run.Out, "\"I33\""));
    EXPECT_TRUE(Contains(run.Out, "{\"name\":\"M128\",\"on\":"));
    EXPECT_TRUE(Contains(run.Out, "{\"name\":\"KT16\",\"value\":\""));
    EXPECT_EQ(Occurrences(run.Out, "\"value\":"), 16 + 16 + 48);
}

TEST_F(ZelctlLink, StatusJsonGivesRawValuesUnitsAndTheTimeOfThePoll)
{
    const TProgramRun run = Run({"status", "--json", "--kinds", "C,I", "--file", ProgramFile()});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_LT(run.Out.find("\"kind\":\"COUNTER\""), run.Out.find("\"kind\":\"INPUT\"")) << "in the order given";
    EXPECT_FALSE(Contains(run.Out, "\"TIMER\""));
    EXPECT_EQ(Occurrences(run.Out, "\"unit\":\"number\""), 16) << run.Out;
    EXPECT_EQ(Occurrences(run.Out, "\"unit\":\"bit\""), 32);
    const auto time = run.Out.find("\"time\":\"");
    ASSERT_NE(time, std::string::npos);
    // Eight characters skip "time": and its opening quote. The next 29 must parse as an ISO
    // timestamp.
    EXPECT_TRUE(ParseIsoTimestamp(run.Out.substr(time + 8, 29)).has_value()) << run.Out.substr(time, 40);
}

// Rows until the signal, each readable, the counters as the simulator counts.
TEST_F(ZelctlLink, StatusRecordAppendsARowPerPollUntilInterrupted)
{
    const std::string csv = Folder.Path("rec.csv");
    // The command runs in the background because --record keeps polling until a signal comes.
    // WaitUntil lets more than five lines reach the file first.
    TBackgroundProgram zelctl(Folder.Path("zelctl"),
                              {"status", "--record", csv, "--kinds", "C,T", "--device", Sim.SlavePath(), "--timeout", "1000"}, Folder.Path());
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(csv) && Occurrences(ReadFileBytes(csv), "\n") > 5; }));

    // SIGINT is the regular way to end a recording, so exit status 0 is expected.
    const TProgramEnd end = zelctl.Stop(SIGINT);

    EXPECT_EQ(end.ExitStatus, 0) << end.Err;
    const TStatusRecording recording = ReadStatusRecording(csv, [](const std::string&) { return true; });
    EXPECT_TRUE(recording.Warnings.empty());
    // --kinds C,T gives 32 columns, C01 first and T16 last. Times must not go backwards, and C01,
    // which the simulator counts up, must not fall.
    ASSERT_EQ(recording.Names.size(), 32u);
    EXPECT_EQ(recording.Names.front(), "C01");
    EXPECT_EQ(recording.Names.back(), "T16");
    ASSERT_GT(recording.TimesMs.size(), 5u);
    EXPECT_TRUE(std::is_sorted(recording.TimesMs.begin(), recording.TimesMs.end()));
    EXPECT_TRUE(std::is_sorted(recording.Values[0].begin(), recording.Values[0].end())) << "C01 counts up";
}

// The cable is pulled and one failure is all that is allowed: every row
// written so far is whole, and the exit status is the link's result code.
TEST_F(ZelctlLink, StatusRecordEndsWithTheLinksResultCodeWhenTheControllerFallsSilent)
{
    const std::string csv = Folder.Path("rec.csv");
    // --max-failures 1 lets a single failed poll end the recording without any signal.
    TBackgroundProgram zelctl(Folder.Path("zelctl"),
                              {"status", "--record", csv, "--max-failures", "1", "--device", Sim.SlavePath(), "--timeout", "1000"},
                              Folder.Path());
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(csv) && Occurrences(ReadFileBytes(csv), "\n") > 3; }));

    Sim.SetFault(TSimFault::Silence);
    // Silence begins after at least three rows. Finish waits up to WaitLimit for zelctl to end on
    // its own.
    const TProgramEnd end = zelctl.Finish(static_cast<int>(WaitLimit.count()));

    EXPECT_EQ(end.ExitStatus, 5);
    EXPECT_TRUE(Contains(end.Err, "Die ZEL ist nicht bereit.")) << end.Err;
    const std::string bytes = ReadFileBytes(csv);
    // The file must end in a newline, so no row is left half written when the link fails.
    EXPECT_EQ(bytes.back(), '\n');
    EXPECT_GE(ReadStatusRecording(csv, [](const std::string&) { return true; }).TimesMs.size(), 3u);
}

TEST_F(ZelctlLink, StatusRecordRefusesAFileThatIsNoRecordingAndAsksNothing)
{
    const std::string csv = Folder.Path("notes.csv");
    // A CSV without a recording's header must be refused with 65 and left byte for byte as it was.
    // Nothing may be sent to the controller.
    WriteFileBytes(csv, "Name,Wert\nA,1\n");

    const TProgramRun run = Run({"status", "--record", csv});

    EXPECT_EQ(run.ExitStatus, 65);
    EXPECT_TRUE(Contains(run.Err, csv + ", Zeile 1: keine Status-Aufzeichnung")) << run.Err;
    EXPECT_EQ(ReadFileBytes(csv), "Name,Wert\nA,1\n");
    EXPECT_EQ(Sim.BytesReceived(), 0);
}

TEST_F(ZelctlLink, StatusWatchPollsUntilInterrupted)
{
    Sim.SetPacing(true); // answers at the line's pace, as a controller gives them
    // The timeout tool sends SIGINT after 3 seconds, and --preserve-status passes on zelctl's own
    // status. So 0 means zelctl ended cleanly on the interrupt.
    const TProgramRun run = RunProgram("/usr/bin/timeout",
                                       {"--preserve-status", "-s", "INT", "3", Folder.Path("zelctl"), "status",
                                        "--watch", "--json", "--device", Sim.SlavePath(), "--timeout", "1000"},
                                       Folder.Path());

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_GE(Occurrences(run.Out, "\"kinds\":"), 3) << "one snapshot per line, again and again";
    // Each stdout line is either a snapshot holding "kinds", a failed poll holding "result_code",
    // or the final outcome line. So the newlines equal both counts plus one.
    EXPECT_EQ(Occurrences(run.Out, "\n"), Occurrences(run.Out, "\"kinds\":") + Occurrences(run.Out, "\"result_code\":") + 1)
        << "a line is a snapshot or a failed poll's gap, and the last the outcome";
}

// Not on a terminal, each poll's view is written whole, for 80 x 24.
TEST_F(ZelctlLink, StatusWatchThroughAPipeWritesEachViewForEightyByTwentyFour)
{
    // Through a pipe, each poll's view is written whole. Reading 48 lines therefore yields exactly
    // two 24-line views.
    TBackgroundProgram zelctl(Folder.Path("zelctl"), {"status", "--watch", "--kinds", "C,M,K", "--device", Sim.SlavePath(), "--timeout", "1000"},
                              Folder.Path());
    std::vector<std::string> lines;
    while (lines.size() < 48)
        lines.push_back(zelctl.ReadLine());
    zelctl.Stop(SIGINT);

    // In each view: the type text is on the first line, the state on the second, the counters
    // start on the fourth, and the last line says markers do not fit.
    for (std::size_t view = 0; view < 2; ++view) {
        EXPECT_TRUE(Contains(lines[24 * view], Document.GetTypeText())) << lines[24 * view];
        EXPECT_EQ(lines[24 * view + 1], "Zustand 0x00: Es liegt kein besonderer Zustand der ZEL vor.");
        EXPECT_EQ(lines[24 * view + 3].substr(0, 7), "COUNTER");
        EXPECT_EQ(lines[24 * view + 23], "Kein Platz für MARKER: Terminal vergrößern oder --kinds M");
    }
}

// However slow the machine, an interval of 300 ms allows no more polls than
// the time passed holds. A row's time is taken when its answer has come, so
// two rows stand the interval apart give or take the difference of two polls'
// durations, which a busy machine stretches by tens of milliseconds; polls
// without the interval would stand about 20 ms apart.
TEST_F(ZelctlLink, StatusIntervalSpacesThePolls)
{
    const std::string csv = Folder.Path("rec.csv");
    // start is taken before zelctl is launched, so elapsed covers every poll that could have
    // happened.
    const auto start = std::chrono::steady_clock::now();
    TBackgroundProgram zelctl(Folder.Path("zelctl"),
                              {"status", "--record", csv, "--interval", "300", "--kinds", "I", "--device", Sim.SlavePath(), "--timeout", "1000"},
                              Folder.Path());
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(csv) && Occurrences(ReadFileBytes(csv), "\n") >= 4; }));
    zelctl.Stop(SIGINT);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    const auto rows = ReadStatusRecording(csv, [](const std::string&) { return true; }).TimesMs;
    // At most one row per 300 ms passed, plus the first. For example, 1000 ms allows 1 + 1000 /
    // 300 = 1 + 3 = 4 rows.
    EXPECT_LE(static_cast<int64_t>(rows.size()), 1 + elapsed / std::chrono::milliseconds(300));
    // Successive rows must stand at least 200 ms apart. Allowing 100 ms under the interval absorbs
    // the difference between two polls' durations.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows[i] - rows[i - 1], 200) << "row " << i;
}

TEST_F(ZelctlLink, StatusStopsAtASpecialState)
{
    // With state byte 0x40, status prints the state message and lists no kind at all.
    Sim.SetStateByte(0x40);
    const TProgramRun run = Run({"status"});
    EXPECT_EQ(run.ExitStatus, ExitControllerState);
    EXPECT_TRUE(Contains(run.Out, "ZEL: STOP-Mode!"));
    EXPECT_FALSE(Contains(run.Out, "INPUT"));
}

struct TSilenceRow {
    std::string Name;
    std::vector<std::string> Args;
};

class ZelctlSilence : public ZelctlLink, public testing::WithParamInterface<TSilenceRow> {};

TEST_P(ZelctlSilence, ExitsWithNotReady)
{
    Sim.SetFault(TSimFault::Silence);
    std::vector<std::string> args = GetParam().Args;
    // FILE becomes Program.ZEL, so commands that need a file get one that exists.
    std::replace(args.begin(), args.end(), std::string("FILE"), ProgramFile());

    const TProgramRun run = Run(args);

    EXPECT_EQ(run.ExitStatus, 5);
    // stderr must be exactly two lines, each prefixed "zelctl: ": the not-ready message, then the
    // device path.
    EXPECT_EQ(run.Err, "zelctl: Die ZEL ist nicht bereit.\nzelctl: " + Sim.SlavePath() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Commands, ZelctlSilence,
                         testing::Values(TSilenceRow {"Info", {"info"}}, TSilenceRow {"Dump", {"dump", "FILE"}},
                                         TSilenceRow {"Load", {"load", "FILE", "--force"}},
                                         TSilenceRow {"Verify", {"verify", "FILE"}}, TSilenceRow {"Init", {"init"}},
                                         TSilenceRow {"Status", {"status"}}),
                         RowName());

struct TJsonRow {
    std::string Name;
    std::vector<std::string> Args;
    std::string Expected; // the line without the braces around it
};

class ZelctlJson : public ZelctlLink, public testing::WithParamInterface<TJsonRow> {};

// One JSON object on one line of stdout, whatever the outcome; failures go
// to stderr as well.
TEST_P(ZelctlJson, GivesTheOutcomeAsOneObject)
{
    std::vector<std::string> args = GetParam().Args;
    std::replace(args.begin(), args.end(), std::string("FILE"), ProgramFile());
    std::replace(args.begin(), args.end(), std::string("NEW"), Folder.Path("Neu.ZEL"));
    // Every row sees a type text different from the document's, except rows whose name holds
    // SameType. A row's name also switches on silence or refusal.
    Sim.SetTypeText("ZEL-32/N3,V9.5");
    if (GetParam().Name.find("SameType") != std::string::npos)
        Sim.SetTypeText(Document.GetTypeText());
    if (GetParam().Name.find("Silent") != std::string::npos)
        Sim.SetFault(TSimFault::Silence);
    if (GetParam().Name.find("Refused") != std::string::npos)
        Sim.SetProgramNumber(4660);
    std::string expected = GetParam().Expected;
    // Each DEVICE in the expected text is replaced by the simulator's path, which is where the
    // messages and the detail field carry it.
    for (auto at = expected.find("DEVICE"); at != std::string::npos; at = expected.find("DEVICE"))
        expected.replace(at, 6, Sim.SlavePath());

    const TProgramRun run = Run(args);

    EXPECT_EQ(run.Out, "{" + expected + "}\n");
    const bool failed = run.ExitStatus != 0;
    // A nonzero exit must come with text on stderr, and a zero exit with none.
    EXPECT_EQ(failed, !run.Err.empty()) << run.Err;
}

// VERIFY's report of a positive result: every region "equal".
std::string EqualRegions()
{
    // One entry per region from 0 to ZELRegionCount - 1, each with the region's name, "equal" and
    // an empty items list. Only the first entry has no leading comma.
    std::string regions = R"("result":"equal","result_text":"identisch","regions":[)";
    for (int region = 0; region < ZELRegionCount; ++region)
        regions += std::string(region == 0 ? "" : ",") + R"({"region":)" + std::to_string(region) + R"(,"name":")" +
                   RegionName(region) + R"(","result":"equal","result_text":"identisch","items":[]})";
    return regions + "]";
}

// The Info row expects both texts padded to sixteen characters and the condensed text without
// padding. LoadRefused names program number 0: load had neither --number nor an existing file to
// take a number from.
INSTANTIATE_TEST_SUITE_P(
    Commands, ZelctlJson,
    testing::Values(
        TJsonRow {"Info", {"info", "--json"},
                  R"("command":"info","exit_status":0,"messages":[],"identity":{"state_byte":0,"state_code":0,)"
                  R"("state":"normal","state_text":"Es liegt kein besonderer Zustand der ZEL vor.",)"
                  R"("type_text":"ZEL-32/N3,V9.5  ","second_text":"ZELSIM          ",)"
                  R"("condensed_type_text":"ZEL-32/N3,V9.5"})"},
        TJsonRow {"DumpVerifySameType", {"dump", "FILE", "--verify", "--json"},
                  R"("command":"dump","exit_status":0,"messages":["Das Programm wurde erfolgreich zur )"
                  R"(ZEL-Steuerung übertragen!","Dieser Vergleich war positiv!"],)" +
                      EqualRegions()},
        TJsonRow {"Load", {"load", "NEW", "--json"},
                  R"("command":"load","exit_status":0,"messages":["Das Programm wurde erfolgreich aus der )"
                  R"(ZEL-Steuerung gelesen!"])"},
        TJsonRow {"LoadRefused", {"load", "NEW", "--json"},
                  R"j("command":"load","exit_status":7,"messages":["Die ZEL hat den Zugriff verweigert. )j"
                  R"j((Programm-Nummer 0)","Die Programm-Nummer der ZEL mit --number N angeben."],"result_code":7,)j"
                  R"("link_result":"refused","link_result_text":"Die ZEL hat den Zugriff verweigert.")"},
        TJsonRow {"Init", {"init", "--json"},
                  R"("command":"init","exit_status":0,"messages":["Die ZEL-Steuerung wurde erfolgreich )"
                  R"(initialisiert!"])"},
        TJsonRow {"InitSilent", {"init", "--json"},
                  R"("command":"init","exit_status":5,"messages":["Die ZEL ist nicht bereit.","DEVICE"],)"
                  R"("result_code":5,"link_result":"not_ready","link_result_text":"Die ZEL ist nicht bereit.",)"
                  R"("detail":"DEVICE")"}),
    RowName());

TEST_F(ZelctlLink, PortsTellWhichCanBeOpenedAndWhyNot)
{
    // This test process holds the second simulator's port through TComPort, so zelctl must report
    // COM3 as held by this process. COM1 leads to the free simulator, and COM2 still to the
    // missing device.
    TZELSimulator second;
    LinkPort(1, Sim.SlavePath());
    LinkPort(3, second.SlavePath());
    TComPort holder;
    holder.SetDevicePath(second.SlavePath());
    holder.Open();

    const TProgramRun run = RunPlain({"ports"});

    // Closed only after the run, so the port stays busy while zelctl probes it.
    holder.Close();
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    const std::string ports = Folder.Path("ports/");
    EXPECT_TRUE(Contains(run.Out, "COM1  " + ports + "COM1 -> " + Sim.SlavePath() + "  verfügbar\n")) << run.Out;
    EXPECT_TRUE(Contains(run.Out, "COM2  " + ports + "COM2 -> " + Folder.Path("missing-device") + "  fehlt\n"))
        << run.Out;
    EXPECT_TRUE(Contains(run.Out, "COM3  " + ports + "COM3 -> " + second.SlavePath() + "  belegt von " +
                                      ThisProcess() + "\n"))
        << run.Out;
    EXPECT_TRUE(Contains(run.Out, "Gefundene serielle Geräte:"));
}

TEST_F(ZelctlLink, PortsNameTheSettingsFolderFirst)
{
    const TProgramRun run = RunPlain({"ports"});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    // rfind at position 0 checks that stdout begins with the settings folder line, a blank line
    // and then COM1.
    EXPECT_EQ(run.Out.rfind("Einstellungsordner (ZEL9PROG.INI, ports/): " + Folder.Path() + "/\n\nCOM1  ", 0), 0U)
        << run.Out;
}

TEST_F(ZelctlLink, PortThatCannotBeOpenedIsNamedWithTheReason)
{
    // --port 2 replaces the port from the settings. COM2 still points at the missing device, so
    // opening fails with status 1 and the reason "fehlt".
    const TProgramRun run = RunPlain({"info", "--port", "2"});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Err, "zelctl: Die serielle Schnittstelle konnte nicht geöffnet werden.\nzelctl: COM2 -> " +
                           Folder.Path("missing-device") + " – fehlt\n");
}

TEST_F(ZelctlLink, PortsLinkAndUnlinkManageTheEntries)
{
    // COM4 is removed first, so link has to create the entry afresh.
    fs::remove(Folder.Path("ports/COM4"));

    EXPECT_EQ(RunPlain({"ports", "link", "4", Sim.SlavePath()}).ExitStatus, 0);
    EXPECT_EQ(fs::read_symlink(Folder.Path("ports/COM4")), Sim.SlavePath());
    EXPECT_EQ(RunPlain({"info", "--port", "4"}).ExitStatus, 0);

    EXPECT_EQ(RunPlain({"ports", "unlink", "4"}).ExitStatus, 0);
    // symlink_status looks at the entry itself rather than at what a dangling link would point to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Folder.Path("ports/COM4"))));
    // A second unlink finds no entry and must exit with ExitNoInput.
    EXPECT_EQ(RunPlain({"ports", "unlink", "4"}).ExitStatus, ExitNoInput);
}

} // namespace
