/*
 * Runs the built zelctl as a child process in a temporary folder and compares its exit status,
 * stdout and stderr with exact texts, for the file commands new, show, check and diff, the help
 * texts and the parsing of command lines and option numbers. The Zelctl fixture provides three
 * helpers. Run starts the program in place with the temporary folder as working directory. Install
 * copies it into a folder with a chosen settings file beside it. MakeProgram saves a default
 * program, optionally changed, to compare against. Expected files are rebuilt with
 * BuildDefaultProgram, so a test checks bytes rather than single fields. Each parameterised suite
 * is a table of rows whose Name becomes the test name.
 */
#include "document/DefaultProgram.h"
#include "tests/common/DefaultSettings.h"
#include "tests/common/FileAccessLimits.h"
#include "tests/common/FixedClock.h"
#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"
#include "tests/tools/RunProgram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

using namespace std::string_literals;

namespace {

// The 16 region titles in region order; a title's index is the number diff prints as "region" in
// JSON, and the tests build their expected output by looping over this array from 0 to 15.
const char* const RegionNames[16] = {
    "Anweisungsliste (AWL)",   "Text (Normalanzeige)",   "LCD-Text (F01-F32)",      "PRN-Text (F01-F32)",
    "LCD-Text (K01-K16)",      "LCD-Text (KC01-KC16)",   "LCD-Text (KT01-KT16)",    "Faktor- / Offsetwerte",
    "Konstante K01-K16",       "Konstante KC01-KC16",    "Konstante KT01-KT16",     "Vektor V1..V3 / SMS",
    "Analog- / Betriebsart",   "RS485 / Drucker / Modem", "Type / Version / Nummer", "Datum / Uhrfunktion",
};

// Joins settings lines with CRLF after each line, including the last. An empty list gives "",
// which Install treats as "write no settings file".
std::string SettingsBytes(const TSettingsList& settings)
{
    std::string bytes;
    for (const std::string& line : settings)
        bytes += line + "\r\n";
    return bytes;
}

// Each test gets its own TTempFolder, so files made by one test never reach another.
class Zelctl : public testing::Test {
protected:
    // Runs zelctl from its build location with no settings file of its own in this folder, so the
    // defaults apply unless a test installs a copy.
    TProgramRun Run(const std::vector<std::string>& args) const { return RunProgram(ZELCTL_PATH, args, Folder.Path()); }

    // A copy of zelctl in a folder of its own, with settingsBytes beside it as
    // ZEL9PROG.INI unless it is empty.
    std::string Install(const std::string& settingsBytes) const
    {
        // The folder name is fixed, so each test can install only one copy.
        const std::string folder = Folder.Path("install");
        std::filesystem::create_directory(folder);
        const std::string program = folder + "/zelctl";
        std::filesystem::copy_file(ZELCTL_PATH, program);
        // Gives the owner read, write and execute on the copy and removes all other permissions.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        if (!settingsBytes.empty())
            WriteFileBytes(folder + "/ZEL9PROG.INI", settingsBytes);
        return program;
    }

    // A default program file, changed by change before it is saved.
    std::string MakeProgram(const std::string& name, const std::function<void(TZELFile&)>& change = {}) const
    {
        TZELFile document;
        // Port 1 and the fixed date Sunday5March2006 make the program deterministic; show reports
        // that date as 05.03.06.
        BuildDefaultProgram(document, DefaultSettings(), 1, Sunday5March2006);
        if (change)
            change(document);
        document.SaveToFile(Folder.Path(name));
        return Folder.Path(name);
    }

    TTempFolder Folder;
};

// The file new wrote must equal the builder's program for the date it carries.
std::string ExpectedNewProgram(const TZELFile& written, const TSettingsList& settings, int32_t port)
{
    // new stamps the program with the day it ran. The expected bytes are therefore rebuilt from
    // the date read back out of the written file, and only the port and the settings vary.
    TZELFile expected;
    // The file keeps a two-digit year, so 2000 is added; a file dated year 6 becomes 2006 for the
    // builder. The clock fields below the day are zero.
    const TClockReading day = {2000 + written.GetDateYear(), written.GetDateMonth(), written.GetDateDay(), 0, 0, 0, 1};
    BuildDefaultProgram(expected, settings, port, day);
    // Returns the image as raw bytes so that it can be compared with ReadFileBytes of the written
    // file with EXPECT_EQ.
    return std::string(reinterpret_cast<const char*>(expected.Data()), static_cast<std::size_t>(expected.Size()));
}

TEST_F(Zelctl, NewWithoutSettingsFileBuildsTheDefaultProgram)
{
    // An empty argument means no ZEL9PROG.INI beside the copy.
    const std::string program = Install("");
    const TProgramRun run = RunProgram(program, {"new", "neu.ZEL"}, Folder.Path());
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_NE(run.Out.find("neu.ZEL"), std::string::npos);
    TZELFile written;
    written.LoadFromFile(Folder.Path("neu.ZEL"));
    EXPECT_EQ(ReadFileBytes(Folder.Path("neu.ZEL")), ExpectedNewProgram(written, DefaultSettings(), 1));
    // new reads the settings file but must not create one when none exists.
    EXPECT_FALSE(std::filesystem::exists(Folder.Path("install/ZEL9PROG.INI")));
}

// One row per way the settings or options choose the port that new puts into the program.
struct TNewCase {
    const char* Name;
    std::function<void(TSettingsList&)> Change;
    std::vector<std::string> Options;
    int32_t Port; // the port the program must carry
    // Chooses whether the expected program is built from the row's changed settings or from
    // DefaultSettings().
    bool SettingsUsed; // false: the file's lines are replaced by the defaults
};

class ZelctlNew : public Zelctl, public testing::WithParamInterface<TNewCase> {};

TEST_P(ZelctlNew, UsesTheSettingsBesideTheExecutable)
{
    TSettingsList settings = DefaultSettings();
    SettingsLine(settings, 1) = "Beispiel-Installation \x84";
    SettingsLine(settings, 48) = "";
    // The row's change is applied after the two edits above, so it can overwrite them.
    GetParam().Change(settings);
    const std::string program = Install(SettingsBytes(settings));
    std::vector<std::string> args = {"new", "neu.ZEL"};
    args.insert(args.end(), GetParam().Options.begin(), GetParam().Options.end());
    const TProgramRun run = RunProgram(program, args, Folder.Path());
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    TZELFile written;
    written.LoadFromFile(Folder.Path("neu.ZEL"));
    // Rebuilding with the same settings list that was installed means any line new drops or alters
    // makes the byte comparison fail.
    const TSettingsList used = GetParam().SettingsUsed ? settings : DefaultSettings();
    EXPECT_EQ(ReadFileBytes(Folder.Path("neu.ZEL")), ExpectedNewProgram(written, used, GetParam().Port));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ZelctlNew,
    testing::Values(TNewCase {"PortFromLine47", [](TSettingsList& s) { SettingsLine(s, PortNumberLine) = "12"; }, {}, 12,
                              true},
                    TNewCase {"PortNotANumber", [](TSettingsList& s) { SettingsLine(s, PortNumberLine) = "COM3"; }, {}, 1,
                              true},
                    TNewCase {"PortOption", [](TSettingsList& s) { SettingsLine(s, PortNumberLine) = "12"; },
                              {"--port", "3"}, 3, true},
                    TNewCase {"PortOptionWithEquals", [](TSettingsList&) {}, {"--port=9"}, 9, true},
                    TNewCase {"TrailingBlankLine", [](TSettingsList& s) { s.push_back(""); }, {}, 1, true}),
    [](const testing::TestParamInfo<TNewCase>& info) { return std::string(info.param.Name); });

TEST_F(Zelctl, NewRefusesSettingsLineTooLongForItsField)
{
    TSettingsList settings = DefaultSettings();
    // 60 characters do not fit the title field. new must refuse with 78 instead of cutting the
    // text short.
    SettingsLine(settings, 1) = std::string(60, 'T');
    const std::string program = Install(SettingsBytes(settings));
    const TProgramRun run = RunProgram(program, {"new", "neu.ZEL"}, Folder.Path());
    // The full stderr is compared, so the settings file's path has to appear exactly once, on the
    // second line.
    EXPECT_EQ(run.ExitStatus, 78);
    EXPECT_NE(run.Err.find("Der angegebene Text ist zu lang."), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err, "Der angegebene Text ist zu lang.\nDie Einstellungsdatei " + Folder.Path("install/ZEL9PROG.INI") +
                           ", Zeile 1: zu lang für das Feld Titeltext\n")
        << "the settings file named once";
    EXPECT_FALSE(std::filesystem::exists(Folder.Path("neu.ZEL")));
}

// Bytes appended after the 51 valid lines, the options added to the command, and the text expected
// after the settings path.
struct TUnsoundNewRow {
    const char* Name;
    std::string Extra; // after the 51 lines
    std::vector<std::string> Options;
    std::string Fault;
};

class ZelctlNewUnsound : public Zelctl, public testing::WithParamInterface<TUnsoundNewRow> {};

// The program would carry the default texts instead of the installation's:
// nothing is made, also with a port given.
TEST_P(ZelctlNewUnsound, RefusesSettingsThatCannotBeRead)
{
    TSettingsList settings = DefaultSettings();
    SettingsLine(settings, 1) = "Beispiel-Installation";
    const std::string program = Install(SettingsBytes(settings) + GetParam().Extra);
    std::vector<std::string> args = {"new", "neu.ZEL"};
    args.insert(args.end(), GetParam().Options.begin(), GetParam().Options.end());
    const TProgramRun run = RunProgram(program, args, Folder.Path());
    // 78 with empty stdout and no output file, also in the row that gives --port. A valid port
    // does not make up for unreadable texts.
    EXPECT_EQ(run.ExitStatus, 78);
    EXPECT_EQ(run.Err, "zelctl new: Die Einstellungsdatei " + Folder.Path("install/ZEL9PROG.INI") + GetParam().Fault +
                           ".\nDas Standardprogramm entsteht aus ihren Texten; bitte die Datei berichtigen.\n");
    EXPECT_EQ(run.Out, "");
    EXPECT_FALSE(std::filesystem::exists(Folder.Path("neu.ZEL")));
}

// The "s suffix makes a std::string of length 1 holding the NUL. A plain "\0" would convert to an
// empty string, and the 52nd line would vanish.
INSTANTIATE_TEST_SUITE_P(
    Settings, ZelctlNewUnsound,
    testing::Values(TUnsoundNewRow {"FiftyTwoLines", "noch eine\r\n", {}, ", Zeile 52: zu viel (52 Zeilen statt 51)"},
                    TUnsoundNewRow {"NulWithPort", "\0"s, {"--port", "3"}, ", Zeile 52: enthält ein Nullbyte"}),
    RowName());

TEST_F(Zelctl, NewReportsFilesThatCannotBeWritten)
{
    // A path into a missing folder fails when the file is created, not when it is written, and
    // gives 73.
    const TProgramRun missingFolder = Run({"new", "fehlt/neu.ZEL"});
    EXPECT_EQ(missingFolder.ExitStatus, 73);
    EXPECT_NE(missingFolder.Err.find("ZEL-Datei konnte nicht erzeugt werden."), std::string::npos);

    // full is assigned inside the block, so the file size limit covers only this one run and not
    // the checks after it.
    TProgramRun full {};
    {
        TFileSizeLimit diskFull(1000);
        full = Run({"new", "voll.ZEL"});
    }
    // A write cut short gives 74, and the partial file must not be left behind.
    EXPECT_EQ(full.ExitStatus, 74);
    EXPECT_NE(full.Err.find("ZEL-Datei konnte nicht geschrieben werden."), std::string::npos) << full.Err;
    EXPECT_FALSE(std::filesystem::exists(Folder.Path("voll.ZEL")));
}

// Make puts a file, a dangling link or a folder at the path before new runs.
struct TTakenNameRow {
    std::string Name;
    std::function<void(const std::string& path)> Make; // puts something at path
};

class ZelctlNewTakenName : public Zelctl, public testing::WithParamInterface<TTakenNameRow> {};

// Whatever holds the name stays without --force, exactly as it was.
TEST_P(ZelctlNewTakenName, IsRefusedWithoutForce)
{
    // The name already carries .ZEL, so new uses it unchanged and runs into the object Make
    // created.
    const std::string path = Folder.Path("alt.ZEL");
    GetParam().Make(path);
    // symlink_status does not follow the link, so a dangling link counts as present and keeps its
    // type of symlink.
    const auto before = std::filesystem::symlink_status(path).type();
    // Only a regular file has bytes to compare; for a link or a folder an empty string is recorded
    // and never compared.
    const std::string bytes = std::filesystem::is_regular_file(path) ? ReadFileBytes(path) : "";

    const TProgramRun run = Run({"new", "alt.ZEL"});

    EXPECT_EQ(run.ExitStatus, 73);
    EXPECT_EQ(run.Err, "ZEL-Datei konnte nicht erzeugt werden.\nalt.ZEL: existiert bereits (mit --force überschreiben)\n");
    EXPECT_EQ(run.Out, "");
    // The type must be unchanged: a link must not be followed and replaced through its target, and
    // a folder must not be removed.
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), before);
    if (before == std::filesystem::file_type::regular) {
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ZelctlNewTakenName,
    testing::Values(TTakenNameRow {"AProgram", [](const std::string& path) { WriteFileBytes(path, "bearbeitet"); }},
                    TTakenNameRow {"ADanglingLink",
                                   [](const std::string& path) { std::filesystem::create_symlink("fehlt.ZEL", path); }},
                    TTakenNameRow {"AFolder", [](const std::string& path) { std::filesystem::create_directory(path); }}),
    RowName());

TEST_F(Zelctl, NewReplacesAnExistingFileWithForce)
{
    WriteFileBytes(Folder.Path("alt.ZEL"), "bearbeitet");

    // Uses an installed copy with no settings file, so the replaced file must be exactly the
    // default program for port 1.
    const TProgramRun run = RunProgram(Install(""), {"new", "alt.ZEL", "--force"}, Folder.Path());

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    TZELFile written;
    written.LoadFromFile(Folder.Path("alt.ZEL"));
    EXPECT_EQ(ReadFileBytes(Folder.Path("alt.ZEL")), ExpectedNewProgram(written, DefaultSettings(), 1));
}

// XOR of every image byte except byte 8183, the byte that show reports as the stored checksum.
// show prints the result as "berechnet".
uint8_t XorOfOthers(const TZELFile& document)
{
    uint8_t sum = 0;
    // Loops over ZELImageSize bytes, so any file bytes beyond the image do not enter the sum.
    for (int32_t i = 0; i < ZELImageSize; ++i)
        if (i != 8183)
            sum ^= document.Data()[i];
    return sum;
}

// Two upper-case hex digits with a 0x prefix; for example 60 gives "0x3C".
std::string Hex(uint8_t byte)
{
    char text[8];
    // 8 bytes hold "0xFF" plus the NUL, the longest text this format gives for a uint8_t.
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// Title and mode character outside ASCII, a NUL in a modem line, a program
// number and a checksum that no longer fits the image.
void Unusual(TZELFile& document)
{
    // 0x84 is a non-ASCII byte; the expected show output gives it as "ä". The quotes and backslash
    // test escaping in JSON.
    document.SetTitleText("Z\x84hler \"GmbH\" \\ Test");
    document.SetModemLine(0, "AT\0Z"s);
    // 0x3C prints as "<" and 0x84 as "ä", each followed by its code.
    document.SetPortChar(0x3C);
    document.SetModeChar(0x84);
    // The image is edited through a copy; SetImage writes the bytes back without fixing the
    // checksum, so the stored one no longer matches.
    TZELImage image {};
    document.GetImage(image);
    // Stored low byte first: 0x34 + 0x12 × 256 = 0x1234 = 4660, the program number that show must
    // print.
    image[6790] = 0x34;
    image[6791] = 0x12;
    document.SetImage(image);
}

TEST_F(Zelctl, ShowPrintsTheProgramsFacts)
{
    const std::string file = MakeProgram("a.ZEL", Unusual);
    TZELFile document;
    document.LoadFromFile(file);
    const TProgramRun run = Run({"show", "a.ZEL"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const std::string expected = "Titel:           Zähler \"GmbH\" \\ Test\n"
                                 "Typ:             ZEL-?"
                                 "?/N?,V9.5\n"
                                 "Programmdatum:   05.03.06\n"
                                 "Programmnummer:  4660\n"
                                 "Eingänge:        32\n"
                                 "Ausgänge:        32\n"
                                 "Dateigröße:      " +
                                 std::to_string(document.Size()) +
                                 " Bytes\n"
                                 "Prüfsumme:       gespeichert " +
                                 Hex(document.Data()[8183]) + ", berechnet " + Hex(XorOfOthers(document)) +
                                 "\n"
                                 "Modemzeile 0:    AT Z\n"
                                 "Modemzeile 1:    " +
                                 DefaultSettings()[49] +
                                 "\n"
                                 "Modemzeile 2:    +++ATH0\n"
                                 "Portzeichen:     < (0x3C)\n"
                                 "Moduszeichen:    ä (0x84)\n";
    EXPECT_EQ(run.Out, expected);
    // Confirms that the file really has a wrong checksum, so the test proves show reports a
    // mismatch instead of refusing the file.
    EXPECT_NE(document.Data()[8183], XorOfOthers(document));
}

TEST_F(Zelctl, ShowJsonEscapesTexts)
{
    const std::string file = MakeProgram("a.ZEL", Unusual);
    TZELFile document;
    document.LoadFromFile(file);
    const TProgramRun run = Run({"show", "--json", "a.ZEL"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const std::string expected = "{\"command\":\"show\",\"exit_status\":0,\"messages\":[],"
                                 "\"title\":\"Zähler \\\"GmbH\\\" \\\\ Test\",\"type_text\":\"ZEL-?"
                                 "?/N?,V9.5\",\"program_date\":\"05.03.06\",\"program_number\":4660,"
                                 "\"input_count\":32,\"output_count\":32,\"file_size\":" +
                                 std::to_string(document.Size()) + ",\"stored_checksum\":\"" +
                                 Hex(document.Data()[8183]) + "\",\"computed_checksum\":\"" +
                                 Hex(XorOfOthers(document)) + "\",\"modem_lines\":[\"AT\\u0000Z\",\"" +
                                 DefaultSettings()[49] +
                                 "\",\"+++ATH0\"],\"port_char\":\"<\",\"port_char_code\":60,"
                                 "\"mode_char\":\"ä\",\"mode_char_code\":132}\n";
    EXPECT_EQ(run.Out, expected);
}

// One row per file that check must judge: the bytes to write, the exit status, and a message
// expected somewhere in the chosen stream.
struct TCheckCase {
    const char* Name;
    std::function<std::string(const TTempFolder&)> File; // bytes to write, or "" for no file
    int ExitStatus;
    const char* Message; // expected in stdout (exit 0) or stderr
};

class ZelctlCheck : public Zelctl, public testing::WithParamInterface<TCheckCase> {};

TEST_P(ZelctlCheck, ReportsValidity)
{
    const std::string content = GetParam().File(Folder);
    // An empty string from File means no file is written, which gives the Missing row.
    if (!content.empty())
        WriteFileBytes(Folder.Path("p.ZEL"), content);
    const TProgramRun run = Run({"check", "p.ZEL"});
    EXPECT_EQ(run.ExitStatus, GetParam().ExitStatus) << run.Err;
    // A success message is looked for in stdout and a refusal in stderr, chosen by the expected
    // status.
    const std::string& stream = GetParam().ExitStatus == 0 ? run.Out : run.Err;
    EXPECT_NE(stream.find(GetParam().Message), std::string::npos) << stream;
}

// Saves through a scratch file in the folder and reads it back, so the row gets the same bytes new
// would write for the fixed date.
std::string DefaultFileBytes(const TTempFolder& folder)
{
    TZELFile document;
    BuildDefaultProgram(document, DefaultSettings(), 1, Sunday5March2006);
    document.SaveToFile(folder.Path("source.ZEL"));
    return ReadFileBytes(folder.Path("source.ZEL"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ZelctlCheck,
    testing::Values(TCheckCase {"Valid", DefaultFileBytes, 0, "p.ZEL: gültige ZEL-Datei"},
                    TCheckCase {"HundredBytes", [](const TTempFolder&) { return std::string(100, 'x'); }, 65,
                                "ZEL-Datei hat ein ungültiges Format.\np.ZEL: Größe 100 Bytes, erwartet 17847 bis 115027 Bytes\n"},
                    TCheckCase {"CrWithoutLf",
                                [](const TTempFolder& folder) {
                                    std::string bytes = DefaultFileBytes(folder);
                                    bytes[13131 + 1] = 'x';
                                    return bytes;
                                },
                                65,
                                "ZEL-Datei hat ein ungültiges Format.\np.ZEL: ungültige Zeilenstruktur: Zeile 1 der "
                                "Gruppe 0 (ab Byte 13131) hat ein CR ohne folgendes LF\n"},
                    TCheckCase {"Missing", [](const TTempFolder&) { return std::string(); }, 66,
                                "ZEL-Datei konnte nicht geöffnet werden.\np.ZEL: No such file or directory\n"}),
    [](const testing::TestParamInfo<TCheckCase>& info) { return std::string(info.param.Name); });

// Change edits only the second file. Regions lists the region indices that diff must report as
// different.
struct TDiffCase {
    const char* Name;
    std::function<void(TZELFile&)> Change; // applied to the second file
    std::set<int> Regions;                 // the regions that must differ
};

class ZelctlDiff : public Zelctl, public testing::WithParamInterface<TDiffCase> {};

// XORs each offset with its mask, so every set bit in a mask flips exactly one bit of the image.
void ChangeImage(TZELFile& document, std::initializer_list<std::pair<int32_t, uint8_t>> flips)
{
    TZELImage image {};
    document.GetImage(image);
    for (const auto& [offset, mask] : flips)
        image[static_cast<std::size_t>(offset)] ^= mask;
    document.SetImage(image);
}

TEST_P(ZelctlDiff, ListsEveryRegion)
{
    MakeProgram("a.ZEL");
    MakeProgram("b.ZEL", GetParam().Change);
    const TProgramRun run = Run({"diff", "a.ZEL", "b.ZEL"});
    std::string expected;
    // Every region appears in order, with "identisch" when it is not listed in the row.
    for (int region = 0; region < 16; ++region)
        expected += std::string(RegionNames[region]) +
                    (GetParam().Regions.count(region) ? ": verschieden\n" : ": identisch\n");
    EXPECT_EQ(run.Out, expected);
    // diff exits 1 when at least one region differs and 0 when none does.
    EXPECT_EQ(run.ExitStatus, GetParam().Regions.empty() ? 0 : 1) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ZelctlDiff,
    testing::Values(
        TDiffCase {"Identical", [](TZELFile&) {}, {}},
        TDiffCase {"ClockStampAndChecksumOnly",
                   [](TZELFile& d) {
                       // Flipping bytes 8183 to 8191, including bit pattern 0x7F of 8189, must
                       // change no region: these bytes are left out of the comparison. Compare
                       // with ClockFunctionFlag, where bit 0x80 of 8189 alone changes region 15.
                       ChangeImage(d, {{8183, 0xFF}, {8184, 0x80}, {8185, 0x59}, {8188, 3}, {8189, 0x7F}, {8191, 9}});
                   },
                   {}},
        TDiffCase {"InstructionList", [](TZELFile& d) { ChangeImage(d, {{0, 1}, {4095, 2}}); }, {0}},
        TDiffCase {"Byte6981", [](TZELFile& d) { ChangeImage(d, {{6981, 1}}); }, {13}},
        TDiffCase {"Byte6982", [](TZELFile& d) { ChangeImage(d, {{6982, 1}}); }, {11}},
        TDiffCase {"Byte6983", [](TZELFile& d) { ChangeImage(d, {{6983, 1}}); }, {7}},
        TDiffCase {"ClockFunctionFlag", [](TZELFile& d) { ChangeImage(d, {{8189, 0x80}}); }, {15}},
        TDiffCase {"ProgramNumber", [](TZELFile& d) { ChangeImage(d, {{6791, 1}}); }, {14}},
        TDiffCase {"TypeText", [](TZELFile& d) { d.SetTypeText("ZEL-16/N1,V9.5"); }, {14}},
        TDiffCase {"OperandTextsAreNotCompared", [](TZELFile& d) { d.SetOperandText(0, "anders"); }, {}},
        TDiffCase {"TwoRegions", [](TZELFile& d) { d.SetNormalDisplayText("x"); d.SetLcdTextKT(15, "y"); }, {1, 6}}),
    [](const testing::TestParamInfo<TDiffCase>& info) { return std::string(info.param.Name); });

TEST_F(Zelctl, DiffFailsOnUnreadableFiles)
{
    MakeProgram("a.ZEL");
    WriteFileBytes(Folder.Path("short.ZEL"), std::string(100, 'x'));
    const TProgramRun missing = Run({"diff", "a.ZEL", "fehlt.ZEL"});
    // An unreadable file gives 2, which is neither "equal" nor "differs", and prints no region
    // list.
    EXPECT_EQ(missing.ExitStatus, 2);
    EXPECT_EQ(missing.Out, "");
    EXPECT_EQ(missing.Err, "ZEL-Datei konnte nicht geöffnet werden.\nfehlt.ZEL: "s + std::strerror(ENOENT) + "\n");
    const TProgramRun invalid = Run({"diff", "short.ZEL", "a.ZEL"});
    EXPECT_EQ(invalid.ExitStatus, 2);
    EXPECT_EQ(invalid.Err, "ZEL-Datei hat ein ungültiges Format.\nshort.ZEL: Größe 100 Bytes, erwartet 17847 bis 115027 Bytes\n");
}

// B holds LCD text F03 "Motor ein" and 1234 in constant K05; A is the default program.
void ChangeTextAndConstant(TZELFile& document)
{
    // F03 is index 2, so it belongs to region 2. The constant bytes below belong to region 8.
    document.SetLcdTextF(2, "Motor ein");
    TZELImage image {};
    document.GetImage(image);
    // Low byte first: 0xD2 + 0x04 × 256 = 0x04D2 = 1234, the value that detail output shows for
    // K05.
    image[6688 + 8] = 0xD2;
    image[6688 + 9] = 0x04;
    document.SetImage(image);
}

TEST_F(Zelctl, DiffDetailListsTheDifferingItemsBelowTheirRegion)
{
    MakeProgram("a.ZEL");
    MakeProgram("b.ZEL", ChangeTextAndConstant);

    const TProgramRun run = Run({"diff", "--detail", "a.ZEL", "b.ZEL"});

    std::string expected;
    for (int region = 0; region < 16; ++region) {
        // Only regions 2 and 8 differ. Each detail line follows its region's line, indented by two
        // spaces.
        const bool differs = region == 2 || region == 8;
        expected += std::string(RegionNames[region]) + (differs ? ": verschieden\n" : ": identisch\n");
        if (region == 2)
            expected += "  LCD-Text F03: Datei \"Motor ein\", Steuerung \"ANZEIGETEXT(F03)\"\n";
        if (region == 8)
            expected += "  Konstante K05: Datei 1234, Steuerung 0\n";
    }
    EXPECT_EQ(run.Out, expected);
    EXPECT_EQ(run.ExitStatus, 1) << run.Err;
}

TEST_F(Zelctl, DiffJsonGivesEveryRegionWithItsItems)
{
    MakeProgram("a.ZEL");
    MakeProgram("b.ZEL", ChangeTextAndConstant);

    const TProgramRun run = Run({"diff", "a.ZEL", "b.ZEL", "--json"});

    // JSON always lists all 16 regions, each with its number, title, result and items; items is
    // empty for an equal region.
    std::string expected =
        R"({"command":"diff","exit_status":1,"messages":[],"result":"differs","result_text":"verschieden","regions":[)";
    for (int region = 0; region < 16; ++region) {
        std::string items;
        if (region == 2)
            items = R"j({"name":"LCD-Text F03","file":"Motor ein","controller":"ANZEIGETEXT(F03)"})j";
        if (region == 8)
            items = R"({"name":"Konstante K05","file":"1234","controller":"0"})";
        expected += (region == 0 ? "" : ",") + "{\"region\":"s + std::to_string(region) + ",\"name\":\"" +
                    RegionNames[region] + "\",\"result\":\"" + (items.empty() ? "equal" : "differs") +
                    "\",\"result_text\":\"" + (items.empty() ? "identisch" : "verschieden") + "\",\"items\":[" +
                    items + "]}";
    }
    expected += "]}\n";
    EXPECT_EQ(run.Out, expected);
    EXPECT_EQ(run.ExitStatus, 1) << run.Err;
    // Comparing a file with itself must give exit_status 0 and result "equal"; rfind at position 0
    // tests that the output begins with this prefix.
    EXPECT_EQ(Run({"diff", "--json", "a.ZEL", "a.ZEL"}).Out.rfind(R"({"command":"diff","exit_status":0,"messages":[],"result":"equal",)", 0), 0u);
}

// A text as JSON is the text itself; where two look alike (a NUL and a
// blank), their bytes stand beside them.
TEST_F(Zelctl, DiffJsonGivesTextsWithoutQuotesAndTheBytesWhereTheyLookAlike)
{
    // Returns a change that writes one byte at 6840, so the two files differ only there.
    const auto printerByte = [](uint8_t byte) {
        return [byte](TZELFile& document) {
            TZELImage image {};
            document.GetImage(image);
            image[6840] = byte;
            document.SetImage(image);
        };
    };
    // The first file holds 0x00 and the second 0x20. Both show as a blank, so JSON adds the bytes:
    // "20" for the file and "00" for the controller side.
    MakeProgram("a.ZEL", printerByte(0x00));
    MakeProgram("b.ZEL", printerByte(0x20));

    const TProgramRun run = Run({"diff", "a.ZEL", "b.ZEL", "--json"});

    EXPECT_EQ(run.ExitStatus, 1) << run.Err;
    EXPECT_NE(run.Out.find(R"("items":[{"name":"PRN-Text-Byte 6840","file":" ","file_bytes":"20",)"
                           R"("controller":" ","controller_bytes":"00"}])"),
              std::string::npos)
        << run.Out;
}

// One row per command line: its arguments, the exit status, and a text expected in stdout on
// success or stderr otherwise.
struct TUsageCase {
    const char* Name;
    std::vector<std::string> Args;
    int ExitStatus;
    const char* Text; // expected in stdout (exit 0) or stderr
};

class ZelctlUsage : public Zelctl, public testing::WithParamInterface<TUsageCase> {};

TEST_P(ZelctlUsage, AnswersTheCommandLine)
{
    const TProgramRun run = Run(GetParam().Args);
    EXPECT_EQ(run.ExitStatus, GetParam().ExitStatus) << run.Out << run.Err;
    const std::string& stream = GetParam().ExitStatus == 0 ? run.Out : run.Err;
    EXPECT_NE(stream.find(GetParam().Text), std::string::npos) << stream;
    // No row, whether accepted or refused, may create x.ZEL; a refused new must stop before it
    // writes.
    EXPECT_FALSE(std::filesystem::exists(Folder.Path("x.ZEL")));
}

// Usage errors give 64, and help and version give 0. The number rows show that the parsing is
// strict for every option (--port, --number, --timeout) and for the port argument of ports link
// and unlink, as well as the range of each.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ZelctlUsage,
    testing::Values(TUsageCase {"NoArguments", {}, 64, "Aufruf: zelctl BEFEHL"},
                    TUsageCase {"UnknownCommand", {"format"}, 64, "Unbekannter Befehl: format"},
                    TUsageCase {"NewWithoutFile", {"new"}, 64, "Aufruf: zelctl new DATEI [--port N]"},
                    TUsageCase {"ShowTwoFiles", {"show", "a", "b"}, 64, "Zu viele Argumente."},
                    TUsageCase {"DiffOneFile", {"diff", "a"}, 64, "Aufruf: zelctl diff A B"},
                    TUsageCase {"PortNotANumber", {"new", "x.ZEL", "--port", "zwei"}, 64, "--port"},
                    TUsageCase {"PortWithoutValue", {"new", "x.ZEL", "--port"}, 64, "erwartet einen Wert"},
                    TUsageCase {"UnknownOption", {"check", "--schnell", "x.ZEL"}, 64, "Unbekannte Option: --schnell"},
                    TUsageCase {"Overview", {"--help"}, 0, "show DATEI [--json]"},
                    TUsageCase {"HelpForNew", {"help", "new"}, 0, "Aufruf: zelctl new DATEI [--port N] [--force]"},
                    TUsageCase {"HelpForShow", {"help", "show"}, 0, "--json"},
                    TUsageCase {"HelpForCheck", {"help", "check"}, 0, "Aufruf: zelctl check DATEI"},
                    TUsageCase {"HelpForDiff", {"help", "diff"}, 0, "1 mindestens ein Bereich verschieden"},
                    TUsageCase {"HelpOption", {"diff", "--help"}, 0, "Aufruf: zelctl diff A B"},
                    TUsageCase {"HelpForUnknown", {"help", "format"}, 64, "Unbekannter Befehl: format"},
                    TUsageCase {"HelpForHelp", {"help", "help"}, 0, "Aufruf: zelctl help [BEFEHL]"},
                    TUsageCase {"Version", {"--version"}, 0, "zelctl " ZEL_VERSION "\n"},
                    TUsageCase {"NewPortZero", {"new", "x.ZEL", "--port", "0"}, 64, "zwischen 1 und 9"},
                    TUsageCase {"NewPortTen", {"new", "x.ZEL", "--port", "10"}, 64, "zwischen 1 und 9"},
                    TUsageCase {"InfoPortTen", {"info", "--port", "10"}, 64, "zwischen 1 und 9"},
                    TUsageCase {"DumpPortZero", {"dump", "x.ZEL", "--port=0"}, 64, "zwischen 1 und 9"},
                    TUsageCase {"EmptyDevice", {"info", "--device", ""}, 64, "--device"},
                    TUsageCase {"TimeoutBelowTheProtocols", {"info", "--timeout", "99"}, 64, "100 bis 60000"},
                    TUsageCase {"TimeoutBeyondAMinute", {"info", "--timeout", "60001"}, 64, "100 bis 60000"},
                    TUsageCase {"TimeoutNotANumber", {"info", "--timeout", "1s"}, 64, "--timeout"},
                    // Every option's number is read strictly.
                    TUsageCase {"InfoPortWithPlus", {"info", "--port", "+2"}, 64, "erwartet eine ganze Zahl"},
                    TUsageCase {"DumpPortWithBlank", {"dump", "x.ZEL", "--port= 2"}, 64, "erwartet eine ganze Zahl"},
                    TUsageCase {"LoadNumberWithLetters", {"load", "x.ZEL", "--number", "12abc"}, 64,
                                "Die Option --number erwartet eine ganze Zahl, nicht \"12abc\"."},
                    TUsageCase {"VerifyNumberWithBlank", {"verify", "x.ZEL", "--number", " 5"}, 64,
                                "erwartet eine ganze Zahl"},
                    TUsageCase {"LoadNumberBeyond32Bits", {"load", "x.ZEL", "--number=4294967296"}, 64,
                                "erwartet eine ganze Zahl"},
                    TUsageCase {"LoadNumberBeyond16Bits", {"load", "x.ZEL", "--number=65536"}, 64,
                                "zwischen 0 und 65535"},
                    TUsageCase {"StatusPortWithTab", {"status", "--port", "2\t"}, 64, "erwartet eine ganze Zahl"},
                    TUsageCase {"PortsUnlinkWithBlank", {"ports", "unlink", " 4"}, 64,
                                "Die Portnummer muss eine Zahl von 1 bis 9 sein, nicht \" 4\"."},
                    TUsageCase {"PortsLinkWithPlus", {"ports", "link", "+4", "/dev/null"}, 64,
                                "Die Portnummer muss eine Zahl von 1 bis 9 sein"},
                    TUsageCase {"PortsLinkTen", {"ports", "link", "10", "/dev/null"}, 64,
                                "Die Portnummer muss eine Zahl von 1 bis 9 sein, nicht \"10\"."},
                    TUsageCase {"PortsLinkZero", {"ports", "link", "0", "/dev/null"}, 64,
                                "Die Portnummer muss eine Zahl von 1 bis 9 sein, nicht \"0\"."},
                    TUsageCase {"PortsLinkForced", {"ports", "link", "4", "/dev/null", "--force"}, 64,
                                "ports unlink N [--force]"},
                    TUsageCase {"PortsListForced", {"ports", "--force"}, 64, "--force gilt nur für ports unlink N."}),
    [](const testing::TestParamInfo<TUsageCase>& info) { return std::string(info.param.Name); });

// One row per text given to --port. Port is set only when new accepts the text and writes the
// program.
struct TNumberCase {
    const char* Name;
    std::string Text;
    std::optional<int32_t> Port; // the port new takes from "--port Text"; nullopt: refused
    const char* Refusal;         // the message of a refused or out-of-range number
};

class ZelctlOptionNumber : public Zelctl, public testing::WithParamInterface<TNumberCase> {};

// Option numbers are whole decimal numbers and nothing else: no blanks, no
// sign but a minus, nothing after the digits, nothing beyond 32 bits. A
// number taken but outside the option's range is told as such.
TEST_P(ZelctlOptionNumber, IsReadStrictly)
{
    // The text is a separate argument, so blanks and control bytes reach zelctl unchanged.
    const TProgramRun run = Run({"new", "neu.ZEL", "--port", GetParam().Text});
    // When accepted, the written program must carry exactly that port, for example "007" gives 7.
    if (GetParam().Port) {
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        TZELFile written;
        written.LoadFromFile(Folder.Path("neu.ZEL"));
        EXPECT_EQ(ReadFileBytes(Folder.Path("neu.ZEL")), ExpectedNewProgram(written, DefaultSettings(), *GetParam().Port));
    } else {
        EXPECT_EQ(run.ExitStatus, 64);
        EXPECT_NE(run.Err.find(GetParam().Refusal), std::string::npos) << run.Err;
        EXPECT_FALSE(std::filesystem::exists(Folder.Path("neu.ZEL")));
    }
}

// The first message is for text that is not a number; the second is for a number that was read but
// lies outside 1 to 9.
const char* const NotANumber = "Die Option --port erwartet eine ganze Zahl, nicht";
const char* const OutOfRange = "Die Portnummer (--port) muss zwischen 1 und 9 liegen.";

// 2147483647 and -2147483648 are read as numbers and refused only as out of range. One beyond
// either end, for example 2147483648, is refused as not a number. This fixes the 32-bit boundary.
INSTANTIATE_TEST_SUITE_P(
    Texts, ZelctlOptionNumber,
    testing::Values(TNumberCase {"Digit", "3", 3, ""}, TNumberCase {"LeadingZeros", "007", 7, ""},
                    TNumberCase {"Negative", "-1", std::nullopt, OutOfRange},
                    TNumberCase {"MinusZero", "-0", std::nullopt, OutOfRange},
                    TNumberCase {"Largest", "2147483647", std::nullopt, OutOfRange},
                    TNumberCase {"Smallest", "-2147483648", std::nullopt, OutOfRange},
                    TNumberCase {"Empty", "", std::nullopt, NotANumber},
                    TNumberCase {"BlankBefore", " 5", std::nullopt, NotANumber},
                    TNumberCase {"BlankAfter", "5 ", std::nullopt, NotANumber},
                    TNumberCase {"Plus", "+5", std::nullopt, NotANumber},
                    TNumberCase {"MinusAlone", "-", std::nullopt, NotANumber},
                    TNumberCase {"TwoMinus", "--5", std::nullopt, NotANumber},
                    TNumberCase {"LettersAfter", "12abc", std::nullopt, NotANumber},
                    TNumberCase {"Hexadecimal", "0x5", std::nullopt, NotANumber},
                    TNumberCase {"Fraction", "5.0", std::nullopt, NotANumber},
                    TNumberCase {"Exponent", "1e3", std::nullopt, NotANumber},
                    TNumberCase {"ControlAfter", "5\x01", std::nullopt, NotANumber},
                    TNumberCase {"BeyondLargest", "2147483648", std::nullopt, NotANumber},
                    TNumberCase {"BeyondSmallest", "-2147483649", std::nullopt, NotANumber},
                    TNumberCase {"TwentyDigits", "99999999999999999999", std::nullopt, NotANumber}),
    RowName());

TEST_F(Zelctl, OverviewNamesEveryCommand)
{
    const TProgramRun run = Run({"help"});
    ASSERT_EQ(run.ExitStatus, 0);
    // Only the four file commands are checked here; the full count of commands is checked by
    // EveryHelpLineFitsEightyColumns.
    for (const char* command : {"new DATEI", "show DATEI", "check DATEI", "diff A B"})
        EXPECT_NE(run.Out.find(command), std::string::npos) << command;
}

TEST_F(Zelctl, FileNameAfterDoubleDashMayStartWithDash)
{
    MakeProgram("-a.ZEL");
    // "--" ends the options, so "-a.ZEL" is taken as a file name and not as an unknown option.
    const TProgramRun run = Run({"check", "--", "-a.ZEL"});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
}

TEST_F(Zelctl, NewAddsTheExtensionToANameWithout)
{
    ASSERT_EQ(Run({"new", "anlage"}).ExitStatus, 0);
    EXPECT_TRUE(std::filesystem::exists(Folder.Path("anlage.ZEL")));
    EXPECT_FALSE(std::filesystem::exists(Folder.Path("anlage")));
    // A name that already ends in lower-case .zel is kept as it is and gets no second extension.
    ASSERT_EQ(Run({"new", "anlage.zel"}).ExitStatus, 0);
    EXPECT_TRUE(std::filesystem::exists(Folder.Path("anlage.zel")));
}

// Code points per line, so that an umlaut counts as one column.
std::size_t Columns(const std::string& line)
{
    // Counts every byte except UTF-8 continuation bytes, those of the form 10xxxxxx. For example
    // "ä" is 0xC3 0xA4; 0xA4 & 0xC0 = 0x80, so it counts as one column.
    return static_cast<std::size_t>(
        std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

TEST_F(Zelctl, EveryHelpLineFitsEightyColumns)
{
    const TProgramRun overview = Run({"--help"});
    std::vector<std::string> texts = {overview.Out};
    // Reads the command list that follows the "Befehle:" heading; the first getline skips the
    // heading itself.
    std::istringstream lines(overview.Out.substr(overview.Out.find("Befehle:\n")));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && !line.empty())
        if (line[2] != ' ') // not a summary below its command
            texts.push_back(Run({"help", line.substr(2, line.find(' ', 2) - 2)}).Out);
    texts.push_back(Run({"help", "help"}).Out);
    // 15 texts: the overview, the help of 13 commands found in it, and the help of help. A command
    // added to or dropped from the overview changes this count.
    EXPECT_EQ(texts.size(), 15u) << "the overview and the help of 13 commands and of help";
    for (const std::string& text : texts) {
        EXPECT_FALSE(text.empty());
        std::istringstream in(text);
        while (std::getline(in, line))
            EXPECT_LE(Columns(line), 80u) << line;
    }
}

} // namespace
