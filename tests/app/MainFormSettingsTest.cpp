#include "tests/app/MainFormFixture.h"
#include "tests/common/RowName.h"

#include <filesystem>

using namespace std::string_literals;

namespace {

// An installation's own settings: its company texts and COM2.
TSettingsList CompanySettings()
{
    TSettingsList settings;
    ApplyDefaultSettings(settings);
    settings[0] = "Beispiel GmbH     Tel: 0987 654321";
    settings[25] = "eigene Zeile 25";
    SettingsLine(settings, PortNumberLine) = "2";
    return settings;
}

std::string Lines(const TSettingsList& settings, const std::string& lineEnd)
{
    std::string bytes;
    for (const std::string& line : settings)
        bytes += line + lineEnd;
    return bytes;
}

const std::string CompanyFile = Lines(CompanySettings(), "\r\n");

std::string FiftyCompanyLines()
{
    TSettingsList settings = CompanySettings();
    settings.pop_back();
    return Lines(settings, "\r\n");
}

const std::string StartUpConsequence = ".\n\nEs gelten die Standardwerte. Die Datei bleibt, wie sie ist, bis sich Port "
                                       "oder Datenordner ändern; dann wird sie als ZEL9PROG.INI.bak aufbewahrt.";

struct TSettingsFileRow {
    const char* Name;
    std::string Bytes;
    std::string Fault; // after the file's name; "" when the file's lines are taken
};

class MainFormSettingsFile : public MainFormTest, public testing::WithParamInterface<TSettingsFileRow> {};

// A file not in the program's own form is taken where it holds the 51 lines,
// else named at start-up with its line; either way a run without a change of
// port or data folder leaves it byte for byte.
TEST_P(MainFormSettingsFile, IsReadAsFarAsItIsSoundAndSurvivesARun)
{
    WriteFileBytes(SettingsFileName(), GetParam().Bytes);
    const bool taken = GetParam().Fault.empty();
    TSeenWindow seen;
    if (!taken)
        AnswerModal(Remember(seen, ClickButton(QStringLiteral("OK"))));

    TMainForm& form = Form();

    TSettingsList defaults;
    ApplyDefaultSettings(defaults);
    EXPECT_EQ(form.Settings(), taken ? CompanySettings() : defaults);
    EXPECT_EQ(form.Port().PortNumber(), taken ? 2 : 1);
    EXPECT_EQ(ScreenText(2, 1, 59).substr(0, 13), taken ? "Beispiel GmbH" : defaults[0].substr(0, 13));
    if (!taken) {
        EXPECT_EQ(seen.Title, QStringLiteral("ZEL10PROG"));
        EXPECT_EQ(seen.Text.toStdString(),
                  "Die Einstellungsdatei " + SettingsFileName() + GetParam().Fault + StartUpConsequence);
    }
    DestroyForm();
    EXPECT_EQ(ReadFileBytes(SettingsFileName()), GetParam().Bytes);
    EXPECT_FALSE(std::filesystem::exists(SettingsFileName() + ".bak"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, MainFormSettingsFile,
    testing::Values(TSettingsFileRow {"TrailingBlankLine", CompanyFile + "\r\n", ""},
                    TSettingsFileRow {"LfEnds", Lines(CompanySettings(), "\n"), ""},
                    TSettingsFileRow {"FiftyTwoLines", CompanyFile + "noch eine\r\n",
                                      ", Zeile 52: zu viel (52 Zeilen statt 51)"},
                    TSettingsFileRow {"Nul", CompanyFile.substr(0, 40) + "\0"s + CompanyFile.substr(40),
                                      ", Zeile 2: enthält ein Nullbyte"},
                    TSettingsFileRow {"FiftyLines", FiftyCompanyLines(), ", Zeile 51: fehlt (50 Zeilen statt 51)"}),
    RowName());

// A changed data folder is what the user wants kept; the file that was not
// taken is kept beside it.
TEST_F(MainFormTest, AfterSaveIntoAnotherFolderAnUnsoundFileIsKeptAsBak)
{
    const std::string unsound = CompanyFile + "noch eine\r\n";
    WriteFileBytes(SettingsFileName(), unsound);
    AnswerModal(ClickButton(QStringLiteral("OK")));
    TMainForm& form = Form();
    const std::string folder = InTemp("ablage");
    std::filesystem::create_directory(folder);
    AnswerModal(ChooseFile(QString::fromStdString(folder + "/ANLAGE.ZEL")));
    ASSERT_TRUE(form.SaveProgram());

    TSettingsList expected;
    ApplyDefaultSettings(expected);
    SettingsLine(expected, DataFolderLine) = folder + "/";
    SettingsLine(expected, PortNumberLine) = "1";
    EXPECT_EQ(SettingsAfterExit(), expected);
    EXPECT_EQ(ReadFileBytes(SettingsFileName() + ".bak"), unsound);
}

// The lines of a file in another form are all kept; the form is the program's
// from now on, and the file as it was is kept beside it.
TEST_F(MainFormTest, AfterAPortChangeAFileInAnotherFormIsWrittenWithItsLines)
{
    const std::string lf = Lines(CompanySettings(), "\n");
    WriteFileBytes(SettingsFileName(), lf);
    Form().Port().SetPortNumber(3); // as RS232-MODE does

    TSettingsList expected = CompanySettings();
    SettingsLine(expected, DataFolderLine) = Installation();
    SettingsLine(expected, PortNumberLine) = "3";
    DestroyForm();
    EXPECT_EQ(ReadFileBytes(SettingsFileName()), Lines(expected, "\r\n"));
    EXPECT_EQ(ReadFileBytes(SettingsFileName() + ".bak"), lf);
}

} // namespace
