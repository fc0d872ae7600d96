#include "tests/tools/ZelctlLinkFixture.h"

#include "tests/common/RowName.h"
#include "tests/common/WaitUntil.h"

namespace {

// The controller is at COM2, as the settings beside zelctl say; COM1 leads
// nowhere.
class ZelctlSettings : public ZelctlLink {
protected:
    ZelctlSettings()
    {
        SettingsLine(Settings, PortNumberLine) = "2";
        LinkPort(2, Sim.SlavePath());
    }

    std::string SettingsFile() const { return Folder.Path("ZEL9PROG.INI"); }
    // The settings with a line too many: not taken.
    void WriteUnsoundSettings() const { WriteFileBytes(SettingsFile(), SettingsText(Settings) + "noch eine\r\n"); }
    // The command line with "<program>", "<folder>" and "<sim>" filled in.
    std::vector<std::string> Expanded(std::vector<std::string> args) const
    {
        for (std::string& arg : args)
            arg = arg == "<program>" ? ProgramFile()
                  : arg == "<folder>" ? Folder.Path()
                  : arg == "<sim>"    ? Sim.SlavePath()
                                      : arg;
        return args;
    }
    // The command went to the controller at COM2 (COM1 leads nowhere): the
    // simulator got its request. Whether the answer came back in time is the
    // link's own matter, which a starved simulator may fail on a busy machine.
    void ExpectTheControllerWasAsked(const TProgramRun& run) const
    {
        EXPECT_NE(run.ExitStatus, 78) << run.Err;
        EXPECT_TRUE(WaitUntil([this] { return Sim.BytesReceived() > 0; })) << run.Err;
    }
    std::string Fault() const
    {
        return "Die Einstellungsdatei " + SettingsFile() + ", Zeile 52: zu viel (52 Zeilen statt 51)";
    }
};

const std::string PortUnknown = "Damit ist der Port unbekannt: --port N oder --device PFAD nennt ihn.\n";
const std::string TextsNeeded = "Das Standardprogramm entsteht aus ihren Texten; bitte die Datei berichtigen.\n";

struct TRefusalRow {
    std::string Name;
    std::vector<std::string> Args;
    std::string Hint; // the message's second line
};

class ZelctlUnsoundSettings : public ZelctlSettings, public testing::WithParamInterface<TRefusalRow> {};

// Without the settings the port is unknown: no command goes to COM1 instead,
// and the message names the file, its line and the way out.
TEST_P(ZelctlUnsoundSettings, RefuseEveryControllerCommandWithoutAPortOption)
{
    WriteUnsoundSettings();
    const std::vector<std::string> args = Expanded(GetParam().Args);
    LinkPort(1, Sim.SlavePath());

    const TProgramRun run = RunPlain(args);

    EXPECT_EQ(run.ExitStatus, 78);
    EXPECT_EQ(run.Err, "zelctl " + args[0] + ": " + Fault() + ".\n" + GetParam().Hint);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(Sim.BytesReceived(), 0);
    EXPECT_FALSE(std::filesystem::exists(Folder.Path("neu.ZEL")));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ZelctlUnsoundSettings,
    testing::Values(TRefusalRow {"Info", {"info"}, PortUnknown},
                    TRefusalRow {"Dump", {"dump", "<program>"}, PortUnknown},
                    TRefusalRow {"Load", {"load", "neu.ZEL"}, PortUnknown},
                    TRefusalRow {"Verify", {"verify", "<program>"}, PortUnknown},
                    TRefusalRow {"Status", {"status"}, PortUnknown},
                    TRefusalRow {"Backup", {"backup", "--dir", "<folder>"}, PortUnknown},
                    TRefusalRow {"Init", {"init"}, TextsNeeded},
                    TRefusalRow {"InitWithDevice", {"init", "--device", "<sim>"}, TextsNeeded},
                    TRefusalRow {"InitWithPort", {"init", "--port", "2"}, TextsNeeded}),
    RowName());

struct TPortOptionRow {
    std::string Name;
    std::vector<std::string> Options;
};

class ZelctlUnsoundSettingsWithPort : public ZelctlSettings, public testing::WithParamInterface<TPortOptionRow> {};

// A port named on the command line stands in for the settings' own; the
// defaults are used for the rest, and the user is told.
TEST_P(ZelctlUnsoundSettingsWithPort, RunTheCommandWithAWarning)
{
    WriteUnsoundSettings();
    std::vector<std::string> args = {"info"};
    args.insert(args.end(), GetParam().Options.begin(), GetParam().Options.end());
    args = Expanded(args);

    const TProgramRun run = RunPlain(args);

    ExpectTheControllerWasAsked(run);
    const std::string warning = "zelctl: " + Fault() + "; es gelten die Standardwerte.\n";
    EXPECT_EQ(run.Err.substr(0, warning.size()), warning);
}

INSTANTIATE_TEST_SUITE_P(Options, ZelctlUnsoundSettingsWithPort,
                         testing::Values(TPortOptionRow {"Port", {"--port", "2"}},
                                         TPortOptionRow {"Device", {"--device", "<sim>"}}),
                         RowName());

// One empty line after the 51 is no fault: the settings' port is used.
TEST_F(ZelctlSettings, TakeTheLinesBeforeATrailingBlankLine)
{
    WriteFileBytes(SettingsFile(), SettingsText(Settings) + "\r\n");

    const TProgramRun run = RunPlain({"info"});

    ExpectTheControllerWasAsked(run);
    EXPECT_FALSE(Contains(run.Err, "Einstellungsdatei")) << run.Err;
}

} // namespace
