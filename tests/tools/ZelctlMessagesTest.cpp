#include "tests/tools/ZelctlLinkFixture.h"

#include "tests/common/RowName.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// Something at --device that is no serial port is told as such, not as
// missing.
struct TNoPortRow {
    std::string Name;
    std::string (*Make)(const TTempFolder& folder);
};

class ZelctlNoSerialPort : public ZelctlLink, public testing::WithParamInterface<TNoPortRow> {};

TEST_P(ZelctlNoSerialPort, IsNamedAsNoSerialPort)
{
    const std::string device = GetParam().Make(Folder);

    const TProgramRun run = RunPlain({"info", "--device", device});

    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Err, "zelctl: Die serielle Schnittstelle konnte nicht geöffnet werden.\nzelctl: " + device +
                           " – keine serielle Schnittstelle\n");
}

INSTANTIATE_TEST_SUITE_P(Devices, ZelctlNoSerialPort,
                         testing::Values(TNoPortRow {"RegularFile",
                                                     [](const TTempFolder& f) { return f.Path("Program.ZEL"); }},
                                         TNoPortRow {"Folder", [](const TTempFolder& f) { return f.Path("ports"); }},
                                         TNoPortRow {"DevNull", [](const TTempFolder&) { return std::string("/dev/null"); }}),
                         RowName());

// A link to the simulator's device: the failure names the link and the
// device it led to when it was opened.
TEST_F(ZelctlLink, LinkFailureNamesTheDeviceTheLinkLedTo)
{
    Sim.SetFault(TSimFault::Silence);
    std::filesystem::create_symlink(Sim.SlavePath(), Folder.Path("controller"));

    const TProgramRun run = RunPlain({"info", "--device", Folder.Path("controller")});

    EXPECT_EQ(run.ExitStatus, 5);
    EXPECT_EQ(run.Err, "zelctl: Die ZEL ist nicht bereit.\nzelctl: " + Folder.Path("controller") + " -> " +
                           Sim.SlavePath() + "\n");
}

// load checks where FILE goes before it asks the controller for anything.
struct TTargetRow {
    std::string Name;
    std::string File;   // inside the test folder
    std::string Folder; // as the message names it, inside the test folder
    std::string Reason;
};

class ZelctlLoadTarget : public ZelctlLink, public testing::WithParamInterface<TTargetRow> {};

TEST_P(ZelctlLoadTarget, IsCheckedBeforeTheControllerIsAsked)
{
    const std::string file = Folder.Path(GetParam().File);

    const TProgramRun run = Run({"load", file});

    EXPECT_EQ(run.ExitStatus, 73);
    EXPECT_EQ(run.Err, "ZEL-Datei konnte nicht erzeugt werden.\n" + file + ": " + GetParam().Reason + " (Ordner " +
                           Folder.Path(GetParam().Folder) + ")\n");
    EXPECT_EQ(Sim.BytesReceived(), 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, ZelctlLoadTarget,
                         testing::Values(TTargetRow {"MissingFolder", "fehlt/neu.ZEL", "fehlt", std::strerror(ENOENT)},
                                         TTargetRow {"FileAsFolder", "Program.ZEL/neu.ZEL", "Program.ZEL",
                                                     std::strerror(ENOTDIR)}),
                         RowName());

// Settings line 47 holds no port number:
// a controller command names the file and the line instead of guessing COM1.
struct TPortLineRow {
    std::string Name;
    std::string Line;
};

class ZelctlSettingsPortLine : public ZelctlLink, public testing::WithParamInterface<TPortLineRow> {};

TEST_P(ZelctlSettingsPortLine, NamesTheFileAndTheLine)
{
    SettingsLine(Settings, PortNumberLine) = GetParam().Line;
    SaveSettings(Settings, Folder.Path("ZEL9PROG.INI"));

    const TProgramRun run = RunPlain({"info"});

    EXPECT_EQ(run.ExitStatus, 78);
    EXPECT_EQ(run.Err, "zelctl info: Die Einstellungsdatei " + Folder.Path("ZEL9PROG.INI") + ", Zeile 47: \"" +
                           GetParam().Line +
                           "\" ist keine Portnummer (1 oder mehr).\nDamit ist der Port unbekannt: --port N oder "
                           "--device PFAD nennt ihn.\n");
}

INSTANTIATE_TEST_SUITE_P(Lines, ZelctlSettingsPortLine,
                         testing::Values(TPortLineRow {"Letters", "COM3"}, TPortLineRow {"Zero", "0"},
                                         TPortLineRow {"Negative", "-2"}, TPortLineRow {"Empty", ""}),
                         RowName());

// --device stands in for a port line that holds no number.
TEST_F(ZelctlLink, DeviceStandsInForABadPortLine)
{
    SettingsLine(Settings, PortNumberLine) = "COM3";
    SaveSettings(Settings, Folder.Path("ZEL9PROG.INI"));

    const TProgramRun run = Run({"info"});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
}

} // namespace
