/*
 * Tests the session's start-up and shutdown around the settings file in the installation folder.
 * Start-up rows provide a settings file's bytes, or no file at all. They check which settings and
 * port the session takes, the warning for a file it does not take, and the default program built
 * from what was taken; the file is left as it was found. Finish rows check when shutdown writes
 * the settings in the program's own form and when the file from start-up is kept as ".bak".
 * Further tests cover the data folder line, a failing default program, a SAVE into another folder
 * and a settings file that cannot be written.
 */
#include "tests/commands/ProgramSessionFixture.h"
#include "tests/common/DefaultSettings.h"
#include "tests/common/FileAccessLimits.h"
#include "tests/common/RowName.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace {

// An installation's own settings: its company title and COM2.
TSettingsList CompanySettings()
{
    // The first line and the port line differ from the defaults, so taking the file can be told
    // apart from falling back to the defaults.
    TSettingsList settings = DefaultSettings();
    settings[0] = "Beispiel GmbH     Tel: 0987 654321";
    SettingsLine(settings, PortNumberLine) = "2";
    return settings;
}

// Each line gets the ending, the last one included; the tests use "\r\n" and "\n".
std::string Lines(const TSettingsList& settings, const std::string& lineEnd)
{
    std::string bytes;
    for (const std::string& line : settings)
        bytes += line + lineEnd;
    return bytes;
}

const std::string FiftyTwoLines = Lines(CompanySettings(), "\r\n") + "noch eine\r\n";

// ---- start-up

struct TStartRow {
    const char* Name;
    std::optional<std::string> File; // the settings file's bytes; none without one
    TSettingsList Settings;          // as taken
    // The port the session must open: 1 from the defaults, 2 from the company settings.
    int32_t PortNumber;
    std::string Fault; // after the file's name; "" when the file is taken
};

class ProgramSessionStart : public ProgramSessionTest, public testing::WithParamInterface<TStartRow> {};

// The default program is built from the settings taken; a file that is not
// taken is named before that, and start-up writes nothing.
TEST_P(ProgramSessionStart, TakesTheSettingsAndBuildsTheDefaultProgram)
{
    if (GetParam().File)
        WriteFileBytes(SettingsFileName(), *GetParam().File);
    // Session.Start is called directly, not the fixture's Start, because the events of start-up
    // are what this test checks.
    Session.Start();

    TEvents expected;
    if (!GetParam().Fault.empty())
        expected.push_back("ShowMessage ? Warning: Die Einstellungsdatei " + SettingsFileName() + GetParam().Fault +
                           ".\r\rEs gelten die Standardwerte. Die Datei bleibt, wie sie ist, bis sich Port oder "
                           "Datenordner ändern; dann wird sie als ZEL9PROG.INI.bak aufbewahrt.");
    expected.push_back("ScreenChanged");
    EXPECT_EQ(UI.Events, expected);
    EXPECT_EQ(Session.Settings(), GetParam().Settings);
    EXPECT_EQ(Session.Port().PortNumber(), GetParam().PortNumber);
    EXPECT_EQ(Session.DataFolder(), Installation());
    EXPECT_EQ(Session.CurrentFileName(), Installation() + "FILENAME.ZEL");
    EXPECT_FALSE(Session.Modified());
    EXPECT_EQ(DocumentBytes(Session.Document()), DefaultProgramBytes(GetParam().Settings, GetParam().PortNumber));
    // Start-up writes nothing, even after a warning: a missing file stays missing and an existing
    // one keeps its bytes.
    EXPECT_EQ(std::filesystem::exists(FilePath(SettingsFileName())), GetParam().File.has_value());
    if (GetParam().File) {
        EXPECT_EQ(ReadFileBytes(SettingsFileName()), *GetParam().File);
    }
}

// A missing file gives the defaults without any warning; the company settings are taken with
// either line ending; the 52-line file falls back to the defaults.
INSTANTIATE_TEST_SUITE_P(
    Files, ProgramSessionStart,
    testing::Values(TStartRow {"Missing", std::nullopt, DefaultSettings(), 1, ""},
                    TStartRow {"Own", Lines(CompanySettings(), "\r\n"), CompanySettings(), 2, ""},
                    TStartRow {"LfEnds", Lines(CompanySettings(), "\n"), CompanySettings(), 2, ""},
                    TStartRow {"FiftyTwoLines", FiftyTwoLines, DefaultSettings(), 1,
                               ", Zeile 52: zu viel (52 Zeilen statt 51)"}),
    RowName());

TEST_F(ProgramSessionTest, StartUpTakesTheDataFolderTheSettingsName)
{
    const std::string folder = InTemp("daten");
    std::filesystem::create_directory(FilePath(folder));
    // The folder is given without a trailing "/"; the session adds one for both the data folder
    // and the default file name.
    WriteSettings([&](TSettingsList& settings) { SettingsLine(settings, DataFolderLine) = folder; });
    Start();
    EXPECT_EQ(Session.DataFolder(), folder + "/");
    EXPECT_EQ(Session.CurrentFileName(), folder + "/FILENAME.ZEL");
}

TEST_F(ProgramSessionTest, StartUpWithAFailingDefaultProgramReportsItAndHasNoFile)
{
    WriteSettings([](TSettingsList& settings) { settings[0] = std::string(60, 'T'); });
    // When the default program cannot be built, the document stays empty and there is no current
    // file name at all, not even the default one.
    Session.Start();
    EXPECT_EQ(UI.Events, TEvents {"ShowMessage ? Error: Der angegebene Text ist zu lang.\nDie Einstellungsdatei " +
                                  SettingsFileName() + ", Zeile 1: zu lang für das Feld Titeltext"});
    EXPECT_TRUE(Session.Document().IsEmpty());
    EXPECT_EQ(Session.CurrentFileName(), "");
    EXPECT_FALSE(Session.Modified());
}

// ---- shutdown

struct TFinishRow {
    const char* Name;
    std::optional<std::string> File; // at start
    TSettingsList Lines;             // the lines the run has, before port and data folder
    bool PortChanged;                // to COM3, as RS232-MODE does
    bool Written;                    // replaced by the run's settings
    bool Kept;                       // the file of the start kept as .bak
};

class ProgramSessionFinish : public ProgramSessionTest, public testing::WithParamInterface<TFinishRow> {};

// The program's own form is written at every exit; any other only when port
// or data folder changed, and then the file as it was is kept beside it.
TEST_P(ProgramSessionFinish, WritesTheSettingsBackOnlyWhereItShould)
{
    if (GetParam().File)
        WriteFileBytes(SettingsFileName(), *GetParam().File);
    Start();
    if (GetParam().PortChanged)
        Session.Port().SetPortNumber(3);
    Session.Finish();

    EXPECT_EQ(UI.Events, TEvents {});
    TSettingsList expected = GetParam().Lines;
    // The written settings carry the installation, with its "/", as the data folder and the port
    // the session ends with.
    SettingsLine(expected, DataFolderLine) = Installation();
    SettingsLine(expected, PortNumberLine) = std::to_string(Session.Port().PortNumber());
    // Rows that are written compare with the session's own form of the settings; the others must
    // keep the exact bytes from start-up.
    EXPECT_EQ(ReadFileBytes(SettingsFileName()), GetParam().Written ? SettingsText(expected) : *GetParam().File);
    const std::string backup = SettingsFileName() + ".bak";
    EXPECT_EQ(std::filesystem::exists(FilePath(backup)), GetParam().Kept);
    if (GetParam().Kept) {
        EXPECT_EQ(ReadFileBytes(backup), *GetParam().File);
    }
}

// With no file, or a file already in the program's own form, the file is written at every exit. A
// file with LF endings or 52 lines stays as it is unless the port changes to COM3; then it is
// replaced and the old bytes are kept as .bak.
INSTANTIATE_TEST_SUITE_P(
    Runs, ProgramSessionFinish,
    testing::Values(TFinishRow {"NoFile", std::nullopt, DefaultSettings(), false, true, false},
                    TFinishRow {"OwnFormUnchanged", SettingsText(CompanySettings()), CompanySettings(), false, true,
                                false},
                    TFinishRow {"LfEndsUnchanged", Lines(CompanySettings(), "\n"), CompanySettings(), false, false,
                                false},
                    TFinishRow {"LfEndsWithAnotherPort", Lines(CompanySettings(), "\n"), CompanySettings(), true,
                                true, true},
                    TFinishRow {"UnsoundUnchanged", FiftyTwoLines, DefaultSettings(), false, false, false},
                    TFinishRow {"UnsoundWithAnotherPort", FiftyTwoLines, DefaultSettings(), true, true, true}),
    RowName());

TEST_F(ProgramSessionTest, ShutdownAfterSaveIntoAnotherFolderWritesThatFolder)
{
    WriteFileBytes(SettingsFileName(), Lines(CompanySettings(), "\n"));
    Start();
    const std::string folder = InTemp("ablage");
    std::filesystem::create_directory(FilePath(folder));
    UI.SaveFiles.push_back(folder + "/ANLAGE.ZEL");
    // SAVE into another folder moves the data folder, which counts as a change, so even the LF
    // file is rewritten and names that folder.
    ASSERT_TRUE(Session.SaveProgram());
    Session.Finish();
    EXPECT_EQ(SettingsLine(ParseSettingsText(ReadFileBytes(SettingsFileName())), DataFolderLine), folder + "/");
}

// The old file stays, and the user learns why the settings are not kept.
TEST_F(ProgramSessionTest, ShutdownReportsASettingsFileThatCannotBeWritten)
{
    // Written by the fixture in the program's own form, so Finish tries to write it back at exit.
    WriteSettings([](TSettingsList& settings) { SettingsLine(settings, PortNumberLine) = "3"; });
    const std::string before = ReadFileBytes(SettingsFileName());
    Start();
    // The installation folder is made read-only, and Finish runs under unprivileged access, so
    // replacing the settings file fails with EACCES.
    chmod(Installation().c_str(), 0555);
    {
        TUnprivilegedFileAccess asUser;
        Session.Finish();
    }
    // Write access is restored before the checks and the fixture's cleanup.
    chmod(Installation().c_str(), 0755);
    EXPECT_EQ(UI.Events, TEvents {"ShowMessage EXIT Error: Die Einstellungsdatei " + SettingsFileName() +
                                  " lässt sich nicht schreiben: " + std::strerror(EACCES)});
    // The failed write leaves the old file byte for byte.
    EXPECT_EQ(ReadFileBytes(SettingsFileName()), before);
}

} // namespace
