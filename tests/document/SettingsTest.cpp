/*
 * Tests the settings module: the 51-line default table, how raw bytes are split into lines, and
 * how a settings file on disk is judged as the program's own form, another usable form, or unsound
 * with a fault message and the defaults. It also covers saving, both plainly and at exit, where a
 * file in another form is first copied to a ".bak" backup. The installation folder, the data
 * folder choice and the reading and checking of the port line are tested too. File tests write
 * into a TTempFolder and read the result back with ReadSettingsFile. Tests that call
 * SetInstallationFolder set it back to "" so that later tests fall back to the executable folder.
 */
#include "document/Settings.h"
#include "tests/common/DefaultSettings.h"

#include "support/Cp437.h"
#include "support/Paths.h"
#include "support/RegularFile.h"
#include "tests/common/FileAccessLimits.h"
#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace std::string_literals;

namespace {

// count lines "L0", "L1", ... each followed by lineEnd.
std::string NumberedLines(int count, const std::string& lineEnd)
{
    // For count 2 and "\r\n" this builds "L0\r\nL1\r\n". A count of zero or less gives an empty
    // string.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "L" + std::to_string(i) + lineEnd;
    return text;
}

TEST(DefaultSettings, AreTheFiftyOneLinesOfTheTable)
{
    // The leftover entry shows that ApplyDefaultSettings replaces the list rather than appending
    // to it, so exactly 51 entries must remain.
    TSettingsList settings = {"left over"};
    ApplyDefaultSettings(settings);
    ASSERT_EQ(settings.size(), 51U);
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "Eingang      IXX"},  {4, "Merker      M0XX"},  {10, "Z\x84hlrichtung C16"}, {11, "Z\x84hl/Alarmeing.X"},
        {12, "Funktionstaste X"}, {13, "LED-Anzeige(OXX)"}, {21, "Z\x84hler       CXX"}, {25, "Konstante   KTXX"},
        {26, "keine Operation!"}, {32, "Sprung,unbedingt"}, {33, "--SoMoDiMiDoFrSa"}, {34, "ANZEIGETEXT(FXX)"},
        {37, "EDIT KTXX:XXXX.X"}, {38, "SPS von KESTRAND"}, {39, ""},                  {42, ""},
        {43, "1"},                {44, "Y"},                {45, "70"},                 {46, "F"},
        {47, "1"},                {48, "O"},                {49, "ATE0Q0V0X0"},         {51, "+++ATH0"},
    };
    for (const auto& [line, text] : expected)
        EXPECT_EQ(SettingsLine(settings, line), text) << "line " << line;
    for (int line = 2; line <= 38; ++line)
        EXPECT_EQ(SettingsLine(settings, line).size(), 16U) << "line " << line;
}

TEST(DefaultSettings, TitleAndDialLineCarryTelephoneNumbers)
{
    const TSettingsList settings = DefaultSettings();
    const std::string& title = SettingsLine(settings, 1);
    EXPECT_EQ(title.size(), 59U);
    // rfind(prefix, 0) == 0 is a starts-with test: it only looks for a match at position 0.
    EXPECT_EQ(title.rfind("KESTRAND-Elektronik     Tel: ", 0), 0U);
    const std::size_t fax = title.find("     Fax: ");
    ASSERT_NE(fax, std::string::npos);
    // The fax marker is 10 bytes long. It must come after the phone text and must be followed by
    // at least one byte of its own number.
    EXPECT_GT(fax, 29U);
    EXPECT_LT(fax + 10, title.size());
    EXPECT_EQ(SettingsLine(settings, 50).rfind("ATDT0,", 0), 0U);
    EXPECT_GT(SettingsLine(settings, 50).size(), 6U);
    EXPECT_LE(SettingsLine(settings, 50).size(), 20U);
}

// Name becomes the test's name; Lines is the exact list ParseSettingsText must return.
struct TParseCase {
    const char* Name;
    std::string Bytes;
    TSettingsList Lines;
};

class SettingsTextParsing : public testing::TestWithParam<TParseCase> {};

TEST_P(SettingsTextParsing, SplitsLines)
{
    EXPECT_EQ(ParseSettingsText(GetParam().Bytes), GetParam().Lines);
}

// CR LF, a lone CR and a lone LF each count as one break; LF CR and CR CR LF count as two. One
// break at the very end adds no line, but a second one adds an empty line. A NUL ends the text,
// and bytes above ASCII and tabs are kept. The "s" suffix keeps the NUL and what follows in the
// std::string; without it the literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, SettingsTextParsing,
    testing::Values(TParseCase {"CrLf", "a\r\nb\r\nc", {"a", "b", "c"}},
                    TParseCase {"LoneCr", "a\rb\rc", {"a", "b", "c"}},
                    TParseCase {"LoneLf", "a\nb\nc", {"a", "b", "c"}},
                    TParseCase {"Mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                    TParseCase {"FinalCrLfAddsNoLine", "a\r\nb\r\n", {"a", "b"}},
                    TParseCase {"FinalLoneCrAddsNoLine", "a\r", {"a"}},
                    TParseCase {"FinalLoneLfAddsNoLine", "a\n", {"a"}},
                    TParseCase {"EmptyLinesCount", "a\r\n\r\nb", {"a", "", "b"}},
                    TParseCase {"CrCrLfIsTwoBreaks", "a\r\r\nb", {"a", "", "b"}},
                    TParseCase {"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                    TParseCase {"TwoFinalBreaksGiveAnEmptyLine", "a\r\n\r\n", {"a", ""}},
                    TParseCase {"NulEndsText", "a\r\nb\0c\r\nd"s, {"a", "b"}},
                    TParseCase {"NulAtStart", "\0a\r\nb"s, {}},
                    TParseCase {"EmptyText", "", {}},
                    TParseCase {"OnlyABreak", "\r\n", {""}},
                    TParseCase {"BytesKept", "Z\x84hl\xff\t\r\n", {"Z\x84hl\xff\t"}}),
    [](const testing::TestParamInfo<TParseCase>& info) { return std::string(info.param.Name); });

// A settings file written into a temporary folder.
class SettingsFileTest : public testing::Test {
protected:
    // Every fixture instance has its own TTempFolder, so the same file name never clashes between
    // tests.
    std::string FileName() const { return Folder.Path("ZEL9PROG.INI"); }
    TSettingsFile Read(const std::string& bytes) const
    {
        // Read writes the given bytes first, so each case reads exactly what it describes.
        WriteFileBytes(FileName(), bytes);
        return ReadSettingsFile(FileName());
    }

    TTempFolder Folder;
};

struct TFileCase {
    const char* Name;
    std::string Bytes;
    TSettingsForm Form;
    // Form is compared in every case; Lines and Fault only matter the way the test below uses
    // them.
    std::string Fault; // after "Die Einstellungsdatei <file>"; the defaults are used
};

class SettingsFileForms : public SettingsFileTest, public testing::WithParamInterface<TFileCase> {};

// The file's 51 lines are taken in any form that holds them and nothing else;
// anything else is named with its line, and the defaults stand in.
TEST_P(SettingsFileForms, TakesTheFiftyOneLinesOrNamesTheFault)
{
    const TSettingsFile file = Read(GetParam().Bytes);
    EXPECT_EQ(file.Form, GetParam().Form);
    // For an unsound file, Lines holds the defaults and Fault is the file name plus the case's
    // tail. For any other form, Fault is empty.
    if (GetParam().Form == TSettingsForm::Unsound) {
        EXPECT_EQ(file.Lines, DefaultSettings());
        EXPECT_EQ(file.Fault, "Die Einstellungsdatei " + FileName() + GetParam().Fault);
    } else {
        // Both the own and the other forms must yield the same 51 lines "L0" to "L50", whatever
        // their breaks.
        EXPECT_EQ(file.Lines, ParseSettingsText(NumberedLines(51, "\r\n")));
        EXPECT_EQ(file.Fault, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileForms,
    testing::Values(
        TFileCase {"CrLfEndingLastLine", NumberedLines(51, "\r\n"), TSettingsForm::Own, ""},
        TFileCase {"NoBreakAfterLastLine", NumberedLines(50, "\r\n") + "L50", TSettingsForm::Other, ""},
        TFileCase {"LoneLf", NumberedLines(51, "\n"), TSettingsForm::Other, ""},
        TFileCase {"LoneCr", NumberedLines(51, "\r"), TSettingsForm::Other, ""},
        TFileCase {"TrailingBlankLine", NumberedLines(51, "\r\n") + "\r\n", TSettingsForm::Other, ""},
        TFileCase {"TrailingBlankLineLf", NumberedLines(51, "\n") + "\n", TSettingsForm::Other, ""},
        TFileCase {"TwoTrailingBlankLines", NumberedLines(51, "\r\n") + "\r\n\r\n", TSettingsForm::Unsound,
                   ", Zeile 52: zu viel (53 Zeilen statt 51)"},
        TFileCase {"TrailingLineOfBlanks", NumberedLines(51, "\r\n") + " \r\n", TSettingsForm::Unsound,
                   ", Zeile 52: zu viel (52 Zeilen statt 51)"},
        TFileCase {"FiftyTwoLines", NumberedLines(52, "\r\n"), TSettingsForm::Unsound,
                   ", Zeile 52: zu viel (52 Zeilen statt 51)"},
        TFileCase {"ExtraEmptyLineInside", "\r\n" + NumberedLines(51, "\r\n"), TSettingsForm::Unsound,
                   ", Zeile 52: zu viel (52 Zeilen statt 51)"},
        TFileCase {"FiftyLines", NumberedLines(50, "\r\n"), TSettingsForm::Unsound,
                   ", Zeile 51: fehlt (50 Zeilen statt 51)"},
        TFileCase {"OneLine", "L0", TSettingsForm::Unsound, ", Zeile 2: fehlt (1 Zeile statt 51)"},
        TFileCase {"NulInALine", NumberedLines(9, "\r\n") + "L9\0\r\n"s + NumberedLines(41, "\r\n"),
                   TSettingsForm::Unsound, ", Zeile 10: enthält ein Nullbyte"},
        TFileCase {"NulAfterTheLastLine", NumberedLines(51, "\r\n") + "\0"s, TSettingsForm::Unsound,
                   ", Zeile 52: enthält ein Nullbyte"},
        TFileCase {"NulAfterALoneCr", "L0\r\0"s, TSettingsForm::Unsound, ", Zeile 2: enthält ein Nullbyte"},
        TFileCase {"EmptyFile", "", TSettingsForm::Unsound, " ist leer"}),
    RowName());

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsInTheProgramsOwnForm)
{
    // A missing file is not a fault: it gives the defaults in the own form, which the exit rule
    // below always replaces without a backup.
    const TSettingsFile file = ReadSettingsFile(FileName());
    EXPECT_EQ(file.Form, TSettingsForm::Own);
    EXPECT_EQ(file.Lines, DefaultSettings());
    EXPECT_EQ(file.Fault, "");
}

struct TUnreadableCase {
    const char* Name;
    // Make builds the entry under the given file name; Reason is the system's error text that must
    // end the fault.
    std::function<void(const std::string& fileName)> Make;
    std::string Reason;
};

class UnreadableSettingsFile : public SettingsFileTest, public testing::WithParamInterface<TUnreadableCase> {};

// None may block or read without end; a hang fails by the test's time-out.
TEST_P(UnreadableSettingsFile, GivesTheDefaultsAndTheReason)
{
    GetParam().Make(FileName());
    TSettingsFile file;
    {
        // The read happens while asUser is alive, and the checks run after it ends. This keeps the
        // permission case meaningful even when the tests run with root rights (see the last check
        // of the save failure test).
        TUnprivilegedFileAccess asUser;
        file = ReadSettingsFile(FileName());
    }
    EXPECT_EQ(file.Form, TSettingsForm::Unsound);
    EXPECT_EQ(file.Lines, DefaultSettings());
    EXPECT_EQ(file.Fault, "Die Einstellungsdatei " + FileName() + " lässt sich nicht lesen: " + GetParam().Reason);
}

// A FIFO and a link to /dev/zero are both refused as not regular files, so neither is opened for
// reading. A dangling link reports "No such file or directory" as a fault, unlike a missing file,
// which gives the defaults with no fault.
INSTANTIATE_TEST_SUITE_P(
    Entries, UnreadableSettingsFile,
    testing::Values(TUnreadableCase {"NoAccess",
                                     [](const std::string& name) {
                                         WriteFileBytes(name, NumberedLines(51, "\r\n"));
                                         chmod(name.c_str(), 0);
                                     },
                                     "Permission denied"},
                    TUnreadableCase {"Folder", [](const std::string& name) { std::filesystem::create_directory(name); },
                                     "Is a directory"},
                    TUnreadableCase {"Fifo", [](const std::string& name) { mkfifo(name.c_str(), 0666); },
                                     NotARegularFileText},
                    TUnreadableCase {"EndlessDevice",
                                     [](const std::string& name) { symlink("/dev/zero", name.c_str()); },
                                     NotARegularFileText},
                    TUnreadableCase {"DanglingLink",
                                     [](const std::string& name) { symlink("gone.INI", name.c_str()); },
                                     "No such file or directory"}),
    RowName());

// An editor on Linux saves the file as UTF-8: "ä" as two bytes, and may put
// a byte order mark in front.
TEST(ReadSettingsFile, Utf8FromAnEditorBecomesCodePage437)
{
    TTempFolder folder;
    const std::string fileName = folder.Path("ZEL9PROG.INI");
    TSettingsList expected = DefaultSettings();
    // The expected line holds code page 437 bytes where the editor's line holds multibyte UTF-8
    // letters.
    SettingsLine(expected, 38) = "Preis in ?  \x8E\x99\x9A\xE1"; // the euro sign is not in code page 437
    // The bytes start with the UTF-8 byte order mark, and each line ends with a lone LF.
    std::string bytes = "\xEF\xBB\xBF";
    for (int line = 1; line <= SettingsLineCount; ++line)
        bytes += (line == 38 ? "Preis in €  ÄÖÜß" : Cp437ToUtf8(SettingsLine(expected, line))) + "\n";
    // Checks that the input really holds the UTF-8 form of the line and not the code page bytes,
    // so the test does not pass by chance.
    ASSERT_NE(bytes.find("\nZählrichtung C16\n"), std::string::npos);
    WriteFileBytes(fileName, bytes);

    const TSettingsFile file = ReadSettingsFile(fileName);

    EXPECT_EQ(file.Lines, expected);
    // LF breaks make the form Other even after conversion, so the exit rule will not rewrite the
    // file unless something changed.
    EXPECT_EQ(file.Form, TSettingsForm::Other) << "kept as the editor saved it";
    SaveSettings(file.Lines, fileName);
    // Saving writes code page 437 bytes with CR LF, not the UTF-8 the editor used.
    EXPECT_NE(ReadFileBytes(fileName).find("\r\nZ\x84hlrichtung C16\r\n"), std::string::npos);
}

TEST(ReadSettingsFile, CodePage437AndPlainAsciiStayAsTheyAre)
{
    TTempFolder folder;
    const std::string fileName = folder.Path("ZEL9PROG.INI");
    TSettingsList settings = DefaultSettings();
    // Conversion applies only when the whole file is valid UTF-8. A valid two-byte sequence next
    // to a lone high byte makes the whole file stay byte for byte.
    SettingsLine(settings, 38) = "\xC3\xA4 ohne Umlaut \x84"; // not valid UTF-8 as a whole
    SaveSettings(settings, fileName);
    EXPECT_EQ(ReadSettingsFile(fileName).Lines, settings);
    settings = DefaultSettings();
    // Plain ASCII reads back unchanged too, since there is nothing to convert.
    SettingsLine(settings, 10) = "Zaehlrichtung";
    SaveSettings(settings, fileName);
    EXPECT_EQ(ReadSettingsFile(fileName).Lines, settings);
}

TEST(SaveSettings, EndsEveryLineWithCrLfAndKeepsBytes)
{
    TTempFolder folder;
    TSettingsList settings = DefaultSettings();
    SettingsLine(settings, DataFolderLine) = folder.Path();
    SaveSettings(settings, folder.Path("ZEL9PROG.INI"));
    const std::string bytes = ReadFileBytes(folder.Path("ZEL9PROG.INI"));
    std::string expected;
    // The expected bytes are each line plus CR LF, the last line included, with no other bytes.
    for (const std::string& line : settings)
        expected += line + "\r\n";
    EXPECT_EQ(bytes, expected);
    EXPECT_NE(bytes.find("\r\nZ\x84hlrichtung C16\r\n"), std::string::npos);
    EXPECT_EQ(ReadSettingsFile(folder.Path("ZEL9PROG.INI")).Lines, settings);
}

TEST(SaveSettings, KeptLinesSurviveLoadAndSave)
{
    TTempFolder folder;
    const std::string fileName = folder.Path("ZEL9PROG.INI");
    TSettingsList settings = DefaultSettings();
    // These lines are filled with marked text, including a high byte, so that any line the
    // load-save cycle drops or rewrites would show up.
    for (int line : {26, 27, 28, 29, 30, 31, 32, 40, 41, 42, 43, 44, 45, 46})
        SettingsLine(settings, line) = "kept \x84 " + std::to_string(line);
    SaveSettings(settings, fileName);
    TSettingsList reloaded = ReadSettingsFile(fileName).Lines;
    // Only the data folder line and the port line are changed between the two saves, as a run
    // would change them.
    SettingsLine(reloaded, DataFolderLine) = "/somewhere";
    SettingsLine(reloaded, PortNumberLine) = "3";
    SaveSettings(reloaded, fileName);
    const TSettingsList afterRun = ReadSettingsFile(fileName).Lines;
    for (int line = 1; line <= SettingsLineCount; ++line) {
        if (line == DataFolderLine || line == PortNumberLine)
            continue;
        EXPECT_EQ(SettingsLine(afterRun, line), SettingsLine(settings, line)) << "line " << line;
    }
    EXPECT_EQ(SettingsLine(afterRun, DataFolderLine), "/somewhere");
}

TEST(SaveSettings, ReplacesAWholeFileAndIgnoresFailures)
{
    TTempFolder folder;
    const std::string fileName = folder.Path("ZEL9PROG.INI");
    WriteFileBytes(fileName, std::string(5000, 'x'));
    // A shorter save must leave none of the old 5000 bytes behind.
    SaveSettings({"a", "b"}, fileName);
    EXPECT_EQ(ReadFileBytes(fileName), "a\r\nb\r\n");
    // A missing folder makes the save fail without throwing. SaveSettings does not create folders,
    // unlike SaveInstallationSettings.
    EXPECT_NO_THROW(SaveSettings(DefaultSettings(), folder.Path("missing/ZEL9PROG.INI")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("missing")));
}

TEST(SaveSettings, AFailureNamesTheFileAndItsReasonAndKeepsTheOldFile)
{
    TTempFolder folder;
    const std::string fileName = folder.Path("ZEL9PROG.INI");
    WriteFileBytes(fileName, "old");
    // The file itself stays writable and only its folder becomes read-only. The failure therefore
    // shows that saving must create an entry in the folder, and the old file is left as it was.
    chmod(folder.Path().c_str(), 0555);
    std::optional<std::string> failure;
    {
        TUnprivilegedFileAccess asUser;
        failure = SaveSettings(DefaultSettings(), fileName);
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "Die Einstellungsdatei " + fileName + " lässt sich nicht schreiben: Permission denied");
    EXPECT_EQ(ReadFileBytes(fileName), "old");
    // Outside the asUser scope, the same save into the read-only folder succeeds and returns no
    // message.
    EXPECT_EQ(SaveSettings(DefaultSettings(), fileName), std::nullopt) << "root may write there";
}

TEST(SaveInstallationSettings, MakesTheInstallationFolderOnFirstUse)
{
    TTempFolder folder;
    // The nested ".config/zel10prog" folders do not exist yet; SaveInstallationSettings must
    // create them.
    SetInstallationFolder(folder.Path(".config/zel10prog"));
    const std::optional<std::string> failure = SaveInstallationSettings(DefaultSettings());
    // The folder is reset before any check runs, so a failing ASSERT cannot leave it set for later
    // tests.
    SetInstallationFolder("");
    EXPECT_EQ(failure, std::nullopt);
    EXPECT_EQ(ReadSettingsFile(folder.Path(".config/zel10prog/ZEL9PROG.INI")).Lines, DefaultSettings());
}

TEST(SaveInstallationSettings, AFolderThatCannotBeMadeIsNamed)
{
    TTempFolder folder;
    // "plain" is a regular file, so a folder cannot be made below it, and the system reports "Not
    // a directory".
    WriteFileBytes(folder.Path("plain"), "x");
    SetInstallationFolder(folder.Path("plain/zel10prog"));
    const std::optional<std::string> failure = SaveInstallationSettings(DefaultSettings());
    SetInstallationFolder("");
    ASSERT_TRUE(failure);
    // The message names the folder path with a trailing slash.
    EXPECT_NE(failure->find(folder.Path("plain/zel10prog/")), std::string::npos) << *failure;
    EXPECT_NE(failure->find("Not a directory"), std::string::npos) << *failure;
}

// The settings file of an installation in a temporary folder, at exit.
class SettingsAtExit : public SettingsFileTest {
protected:
    // Folder is a member of the base class and is built before this body runs, so its path is
    // valid here. SaveSettingsAtExit and SettingsFileName then point at FileName().
    SettingsAtExit() { SetInstallationFolder(Folder.Path()); }
    ~SettingsAtExit() override { SetInstallationFolder(""); }
    std::string Backup() const { return FileName() + ".bak"; }

    // The settings found in the file, with the port that exit writes.
    static TSettingsList AtExit(const TSettingsFile& found)
    {
        TSettingsList settings = found.Lines;
        // Port "7" differs from every found line, so a rewritten file can always be told apart
        // from the original bytes.
        SettingsLine(settings, PortNumberLine) = "7";
        return settings;
    }
};

struct TExitCase {
    const char* Name;
    std::string Bytes;
    bool Changed;  // the user chose another port or data folder
    bool Replaced; // else the file stays as it is
};

class SettingsAtExitRule : public SettingsAtExit, public testing::WithParamInterface<TExitCase> {};

TEST_P(SettingsAtExitRule, ReplacesItsOwnFormAlwaysAndAnyOtherOnlyAfterAChangeKeepingTheOld)
{
    // For an unsound file found.Lines are the defaults, so the replacement is the default table
    // with port 7.
    const TSettingsFile found = Read(GetParam().Bytes);

    EXPECT_EQ(SaveSettingsAtExit(found.Form, AtExit(found), GetParam().Changed), std::nullopt);

    // An own-form file is always rewritten, even when nothing changed. Any other form, unsound
    // included, is rewritten only after a change.
    EXPECT_EQ(ReadFileBytes(FileName()), GetParam().Replaced ? SettingsText(AtExit(found)) : GetParam().Bytes);
    // The original bytes go to the backup only when a file not in the own form is rewritten. An
    // own-form file is never copied.
    const bool keptAside = GetParam().Replaced && found.Form != TSettingsForm::Own;
    ASSERT_EQ(std::filesystem::exists(Backup()), keptAside);
    if (keptAside) {
        EXPECT_EQ(ReadFileBytes(Backup()), GetParam().Bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsAtExitRule,
    testing::Values(TExitCase {"OwnUnchanged", NumberedLines(51, "\r\n"), false, true},
                    TExitCase {"OwnChanged", NumberedLines(51, "\r\n"), true, true},
                    TExitCase {"LfUnchanged", NumberedLines(51, "\n"), false, false},
                    TExitCase {"LfChanged", NumberedLines(51, "\n"), true, true},
                    TExitCase {"TrailingBlankLineUnchanged", NumberedLines(51, "\r\n") + "\r\n", false, false},
                    TExitCase {"FiftyTwoLinesUnchanged", NumberedLines(52, "\r\n"), false, false},
                    TExitCase {"FiftyTwoLinesChanged", NumberedLines(52, "\r\n"), true, true},
                    TExitCase {"NulChanged", "L0\0\xFF\r\n"s, true, true}),
    RowName());

TEST_F(SettingsAtExit, AnOlderCopyGivesWayToTheFileAsItWas)
{
    // An existing backup is overwritten with the file's current bytes.
    WriteFileBytes(Backup(), "older copy");
    const TSettingsFile found = Read(NumberedLines(52, "\r\n"));
    EXPECT_EQ(SaveSettingsAtExit(found.Form, AtExit(found), true), std::nullopt);
    EXPECT_EQ(ReadFileBytes(Backup()), NumberedLines(52, "\r\n"));
}

TEST_F(SettingsAtExit, WithoutACopyTheFileStaysAndTheMessageSaysWhy)
{
    // A folder at the backup path blocks the copy. The file is then left alone and a message is
    // returned instead of nullopt.
    std::filesystem::create_directory(Backup());
    const TSettingsFile found = Read(NumberedLines(52, "\r\n"));
    EXPECT_EQ(SaveSettingsAtExit(found.Form, AtExit(found), true),
              "Die Einstellungsdatei " + FileName() + " bleibt, wie sie ist, denn " + Backup() +
                  " lässt sich nicht anlegen: Is a directory");
    EXPECT_EQ(ReadFileBytes(FileName()), NumberedLines(52, "\r\n"));
}

TEST_F(SettingsAtExit, AFileRemovedDuringTheRunLeavesNothingToKeep)
{
    const TSettingsFile found = Read(NumberedLines(52, "\r\n"));
    // With the file gone there is nothing to back up: the new file is written, no backup appears,
    // and no message is returned.
    std::filesystem::remove(FileName());
    EXPECT_EQ(SaveSettingsAtExit(found.Form, AtExit(found), true), std::nullopt);
    EXPECT_EQ(ReadFileBytes(FileName()), SettingsText(AtExit(found)));
    EXPECT_FALSE(std::filesystem::exists(Backup()));
}

TEST(SettingsFileName, LiesInTheInstallationFolder)
{
    TTempFolder folder;
    SetInstallationFolder(folder.Path());
    EXPECT_EQ(SettingsFileName(), folder.Path("ZEL9PROG.INI"));
    SetInstallationFolder("");
    // With an empty installation folder the name falls back to the executable folder.
    // ExecutableFolder() must end with a separator, since the name is joined to it directly.
    EXPECT_EQ(SettingsFileName(), ExecutableFolder() + "ZEL9PROG.INI");
}

struct TDataFolderCase {
    const char* Name;
    std::string Line39;   // "<tmp>" stands for the temporary folder
    std::string Expected; // "<exe>" stands for the executable folder
};

class InitDataFolderRule : public testing::TestWithParam<TDataFolderCase> {};

TEST_P(InitDataFolderRule, ChoosesFolder)
{
    TTempFolder folder;
    std::filesystem::create_directory(folder.Path("data"));
    WriteFileBytes(folder.Path("plain"), "x");
    // A leading "<tmp>" becomes the temporary folder path, and "<exe>" becomes "/opt/zel/", the
    // fallback given to InitDataFolder.
    const auto expand = [&folder](std::string text) {
        if (text.rfind("<tmp>", 0) == 0)
            text.replace(0, 5, folder.Path());
        return text == "<exe>" ? std::string("/opt/zel/") : text;
    };
    TSettingsList settings = DefaultSettings();
    SettingsLine(settings, DataFolderLine) = expand(GetParam().Line39);
    // An existing directory is returned with a trailing slash added if it lacks one. An empty
    // line, a missing path or a regular file gives the fallback.
    EXPECT_EQ(InitDataFolder(settings, "/opt/zel/"), expand(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Line39, InitDataFolderRule,
    testing::Values(TDataFolderCase {"Empty", "", "<exe>"},
                    TDataFolderCase {"ExistingWithoutSlash", "<tmp>/data", "<tmp>/data/"},
                    TDataFolderCase {"ExistingWithSlash", "<tmp>/data/", "<tmp>/data/"},
                    TDataFolderCase {"Missing", "<tmp>/gone", "<exe>"},
                    TDataFolderCase {"PlainFile", "<tmp>/plain", "<exe>"}),
    [](const testing::TestParamInfo<TDataFolderCase>& info) { return std::string(info.param.Name); });

struct TPortCase {
    const char* Name;
    std::string Line47;
    int32_t Port;
};

class PortNumberFromSettingsLine : public testing::TestWithParam<TPortCase> {};

// The accepted form is an optional sign and decimal digits within the int32 range, with spaces
// around them. Tabs, inner blanks, hex, letters and values out of range give 1. Zero and negative
// numbers are returned as they are, and PortNumberFault is what rejects them.
TEST_P(PortNumberFromSettingsLine, ReadsDecimalOrOne)
{
    TSettingsList settings = DefaultSettings();
    SettingsLine(settings, PortNumberLine) = GetParam().Line47;
    EXPECT_EQ(PortNumberFromSettings(settings), GetParam().Port);
}

INSTANTIATE_TEST_SUITE_P(
    Line47, PortNumberFromSettingsLine,
    testing::Values(TPortCase {"Letters", "COM", 1}, TPortCase {"TwoDigits", "12", 12},
                    TPortCase {"Blanks", " 7 ", 7}, TPortCase {"Negative", "-3", -3},
                    TPortCase {"Plus", "+5", 5}, TPortCase {"Zero", "0", 0}, TPortCase {"Empty", "", 1},
                    TPortCase {"OnlyBlanks", "   ", 1}, TPortCase {"TrailingLetter", "4x", 1},
                    TPortCase {"InnerBlank", "1 2", 1}, TPortCase {"SignOnly", "-", 1},
                    TPortCase {"TwoSigns", "+-3", 1}, TPortCase {"BlankAfterSign", "- 3", 1},
                    TPortCase {"Hex", "0x10", 1}, TPortCase {"Largest", "2147483647", 2147483647},
                    TPortCase {"Smallest", "-2147483648", -2147483647 - 1},
                    TPortCase {"TooLarge", "2147483648", 1}, TPortCase {"Tab", "\t5", 1}),
    [](const testing::TestParamInfo<TPortCase>& info) { return std::string(info.param.Name); });

// A port line that holds no port number is named by the file and its line
// as an editor counts it (47), with the text shown as UTF-8.
struct TPortFaultCase {
    const char* Name;
    std::string Line47;
    std::string Fault; // after "Die Einstellungsdatei <file>, Zeile 47: "; "" for none
};

class PortNumberFaultLine : public testing::TestWithParam<TPortFaultCase> {};

TEST_P(PortNumberFaultLine, NamesTheFileAndTheLine)
{
    TSettingsList settings = DefaultSettings();
    SettingsLine(settings, PortNumberLine) = GetParam().Line47;
    const std::optional<std::string> fault = PortNumberFault(settings, "/etc/zel/ZEL9PROG.INI");
    // An empty Fault means the port line must pass. Values of 12 and more are accepted, since only
    // 1 or more is required.
    if (GetParam().Fault.empty())
        EXPECT_EQ(fault, std::nullopt);
    else
        EXPECT_EQ(fault, "Die Einstellungsdatei /etc/zel/ZEL9PROG.INI, Zeile 47: " + GetParam().Fault);
}

INSTANTIATE_TEST_SUITE_P(
    Line47, PortNumberFaultLine,
    testing::Values(TPortFaultCase {"Three", "3", ""}, TPortFaultCase {"Blanks", " 7 ", ""},
                    TPortFaultCase {"BeyondNine", "12", ""},
                    TPortFaultCase {"Letters", "COM3", "\"COM3\" ist keine Portnummer (1 oder mehr)"},
                    TPortFaultCase {"Zero", "0", "\"0\" ist keine Portnummer (1 oder mehr)"},
                    TPortFaultCase {"Negative", "-3", "\"-3\" ist keine Portnummer (1 oder mehr)"},
                    TPortFaultCase {"Empty", "", "\"\" ist keine Portnummer (1 oder mehr)"},
                    TPortFaultCase {"Umlaut", "K\x84", "\"Kä\" ist keine Portnummer (1 oder mehr)"}),
    RowName());

} // namespace
