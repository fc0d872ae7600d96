#include "commands/InfoTexts.h"
#include "tests/windows/WineMainWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace {

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A row of the main screen as the window's text gives it.
std::string ScreenRow(const std::string& texts, int row)
{
    std::size_t at = texts.find("ZEL10PROG.TextScreen: ");
    if (at == std::string::npos)
        return {};
    at += std::string("ZEL10PROG.TextScreen: ").size();
    for (int i = 0; i < row; ++i)
        at = texts.find("\n    ", at) + 5;
    return texts.substr(at, texts.find('\n', at) - at);
}

// The same row drawn by the plain screen model for a program.
std::string ExpectedRow(const TZELFile& program, int row)
{
    TTextScreenData data;
    DrawScreenFrame(data);
    WriteScreenValues(data, ScreenValuesOf(program, "FILENAME.ZEL", false));
    std::string bytes;
    for (int x = 0; x < data.Columns(); ++x)
        bytes += static_cast<char>(data.CellAt(x, row).Character);
    return Cp437ToUtf8(bytes);
}

// The first offset before the checksum (byte 8183, which covers the clock
// stamp behind it) where the images differ, or -1.
int FirstDifference(const TZELImage& sent, const TZELFile& program)
{
    const TZELImage original = ImageOf(program);
    const auto at = std::mismatch(sent.begin(), sent.begin() + 8183, original.begin()).first;
    return at == sent.begin() + 8183 ? -1 : static_cast<int>(at - sent.begin());
}

TEST_F(WineMainWindow, StartsWithTheDefaultProgramOnItsScreen)
{
    Screenshot("main-window.png");
    const std::string texts = Texts();

    const std::string header = ScreenRow(texts, 1);
    const std::vector<TZELFile> programs = StartPrograms();
    EXPECT_TRUE(header == ExpectedRow(programs[0], 1) || header == ExpectedRow(programs[1], 1)) << header;
    EXPECT_EQ(ScreenRow(texts, 0), ExpectedRow(programs[0], 0));
    EXPECT_TRUE(Contains(ScreenRow(texts, 23), "FILENAME.ZEL")) << texts;
}

// The commands that write a program into the controller, each by its key.
struct TWriteRow {
    const char* Name;
    const char* Shot; // the screenshots' names start with it
    const char* Key;
    const char* Caption;
    const char* Success;
};

void PrintTo(const TWriteRow& row, std::ostream* out)
{
    *out << row.Name;
}

class WineWriteCommand : public WineMainWindow, public testing::WithParamInterface<TWriteRow> {};

// DUMP writes the program on the screen, INIT ZEL-TYPE a default program
// built afresh: both the program of the start.
TEST_P(WineWriteCommand, AsksFirstAndSendsTheProgramOnYes)
{
    const TWriteRow& row = GetParam();
    PressKey(FMainWindow, row.Key);
    const std::string question = AwaitWindow(row.Caption, "ACHTUNG!");
    ASSERT_FALSE(question.empty());
    Screenshot(std::string(row.Shot) + "-question.png");
    EXPECT_TRUE(Contains(Texts(), "  Button: &Ja\n  Button: Abbrechen\n"));
    EXPECT_FALSE(Sim.HasWrittenImage());

    PressKey(question, "Return");
    const std::string success = AwaitWindow(row.Caption, row.Success);
    ASSERT_FALSE(success.empty());
    Screenshot(std::string(row.Shot) + "-success.png");
    ASSERT_TRUE(Sim.HasWrittenImage());
    const std::vector<TZELFile> programs = StartPrograms();
    const TZELImage sent = Sim.LastWrittenImage();
    EXPECT_EQ(std::min(FirstDifference(sent, programs[0]), FirstDifference(sent, programs[1])), -1);

    PressKey(success, "Return");
    EXPECT_TRUE(WaitUntil([this, &row] { return WindowId(row.Caption).empty(); }));
}

INSTANTIATE_TEST_SUITE_P(Keys, WineWriteCommand,
                         testing::Values(TWriteRow{"Dump", "dump", "F5", "DUMP", "Das Programm wurde erfolgreich"},
                                         TWriteRow{"InitType", "init-type", "F8", "INIT ZEL-TYPE",
                                                   "erfolgreich initialisiert!"}),
                         [](const testing::TestParamInfo<TWriteRow>& info) { return std::string(info.param.Name); });

// The window answers the text request only from its message loop, so once
// the texts come back the command has run to its end.
TEST_F(WineMainWindow, DumpCancelledByEscapeSendsNothing)
{
    PressKey(FMainWindow, "F5");
    const std::string question = AwaitWindow("DUMP", "ACHTUNG!");
    ASSERT_FALSE(question.empty());

    PressKey(question, "Escape");
    EXPECT_TRUE(WaitUntil([this] { return WindowId("DUMP").empty(); }));
    ASSERT_TRUE(Contains(Texts(), "FILENAME.ZEL"));
    EXPECT_FALSE(Sim.HasWrittenImage());
    EXPECT_EQ(Sim.BytesReceived(), 0);
}

// The controller holds another program number than the window's program:
// it refuses the first read, the number dialog asks, and the number typed
// there reads the program.
TEST_F(WineMainWindow, LoadAsksForTheControllersProgramNumber)
{
    Sim.SetProgramNumber(4711);
    PressKey(FMainWindow, "alt+f");
    ASSERT_EQ(Session.Run({"xdotool", "key", "l"}), 0);
    const std::string warning = AwaitWindow("LOAD", "ACHTUNG!");
    ASSERT_FALSE(warning.empty());
    PressKey(warning, "Return");

    const std::string ask = AwaitWindow("LOAD", "ZEL-Programm-Nummer:");
    ASSERT_FALSE(ask.empty());
    Screenshot("load-number.png");
    EXPECT_TRUE(Contains(Texts(), "  Edit: 0\n")) << Texts();
    PressKey(ask, "BackSpace");
    ASSERT_EQ(Session.Run({"xdotool", "type", "4711"}), 0);
    ASSERT_EQ(Session.Run({"xdotool", "key", "Return"}), 0);

    const std::string success = AwaitWindow("LOAD", "aus der ZEL-Steuerung gelesen!");
    ASSERT_FALSE(success.empty());
    PressKey(success, "Return");
    ASSERT_TRUE(WaitUntil([this] { return WindowId("LOAD").empty(); }));
    const std::string texts = Texts();
    // The loaded program is not saved yet: the marker stands after "Path:".
    EXPECT_EQ(ScreenRow(texts, 23).rfind("║ Path:*", 0), 0u) << texts;
    Screenshot("load-done.png");
}

// A number beyond 65535 is refused with a message and the dialog stays with
// the entry; Escape then ends LOAD without reading anything.
TEST_F(WineMainWindow, LoadRefusesANumberOutOfRangeAndEndsOnEscape)
{
    Sim.SetProgramNumber(4711);
    PressKey(FMainWindow, "alt+f");
    ASSERT_EQ(Session.Run({"xdotool", "key", "l"}), 0);
    const std::string warning = AwaitWindow("LOAD", "ACHTUNG!");
    ASSERT_FALSE(warning.empty());
    PressKey(warning, "Return");
    const std::string ask = AwaitWindow("LOAD", "ZEL-Programm-Nummer:");
    ASSERT_FALSE(ask.empty());

    PressKey(ask, "BackSpace");
    ASSERT_EQ(Session.Run({"xdotool", "type", "65536"}), 0);
    ASSERT_EQ(Session.Run({"xdotool", "key", "Return"}), 0);
    const std::string refusal = AwaitWindow("NUMBER", "Zahl zwischen 0 und 65535 sein!");
    ASSERT_FALSE(refusal.empty());
    Screenshot("load-number-refused.png");
    PressKey(refusal, "Return");
    ASSERT_TRUE(WaitUntil([this] { return WindowId("NUMBER").empty(); }));
    EXPECT_TRUE(Contains(Texts(), "  Edit: 65536\n"));

    PressKey(ask, "Escape");
    ASSERT_TRUE(WaitUntil([this] { return WindowId("LOAD").empty(); }));
    const std::string texts = Texts();
    EXPECT_EQ(ScreenRow(texts, 23).rfind("║ Path: ", 0), 0u) << texts;
    EXPECT_FALSE(Contains(texts, "window: LOAD\n"));
}

// The controller keeps the clock stamp and its checksum of the DUMP; VERIFY
// leaves them out and finds the program equal (the controller reports the
// new program's type text as its own, as after a LOAD).
TEST_F(WineMainWindow, VerifyByF6AfterDumpIsPositive)
{
    Sim.SetTypeText(StartPrograms()[0].GetTypeText());
    PressKey(FMainWindow, "F5");
    const std::string question = AwaitWindow("DUMP", "ACHTUNG!");
    ASSERT_FALSE(question.empty());
    PressKey(question, "Return");
    const std::string dumped = AwaitWindow("DUMP", "Das Programm wurde erfolgreich");
    ASSERT_FALSE(dumped.empty());
    PressKey(dumped, "Return");
    ASSERT_TRUE(WaitUntil([this] { return WindowId("DUMP").empty(); }));

    PressKey(FMainWindow, "F6");
    const std::string warning = AwaitWindow("VERIFY", "ACHTUNG!");
    ASSERT_FALSE(warning.empty());
    PressKey(warning, "Return");
    const std::string result = AwaitWindow("VERIFY", "Dieser Vergleich war positiv!");
    ASSERT_FALSE(result.empty());
    Screenshot("verify-positive.png");
    PressKey(result, "Return");
}

// One byte of the RS485 region differs in the controller: the result dialog
// lists the 16 regions with that one "verschieden".
TEST_F(WineMainWindow, VerifyByF6ListsTheDifferingRegion)
{
    const std::vector<TZELFile> programs = StartPrograms();
    TZELImage controllerImage = ImageOf(programs[0]);
    controllerImage[6981] ^= 0x01;
    Sim.SetImage(controllerImage);
    Sim.SetTypeText(programs[0].GetTypeText());

    PressKey(FMainWindow, "F6");
    const std::string warning = AwaitWindow("VERIFY", "ACHTUNG!");
    ASSERT_FALSE(warning.empty());
    PressKey(warning, "Return");
    const std::string result = AwaitWindow("VERIFY", "Dieser Vergleich war negativ!");
    ASSERT_FALSE(result.empty());
    Screenshot("verify-negative.png");

    const std::string texts = Texts();
    EXPECT_TRUE(Contains(texts, "    row: RS485 / Drucker / Modem | verschieden\n")) << texts;
    EXPECT_EQ(Occurrences(texts, " | verschieden\n"), 1) << texts;
    EXPECT_EQ(Occurrences(texts, " | identisch\n"), 15) << texts;
    PressKey(result, "Escape");
    EXPECT_TRUE(WaitUntil([this] { return WindowId("VERIFY").empty(); }));
}

// SAVE by its key, a name typed without extension: the file holds the bytes
// the plain code writes for the program of the start, and the screen names it.
TEST_F(WineMainWindow, SaveByF7WritesTheFileAsThePlainCodeDoes)
{
    PressKey(FMainWindow, "F7");
    const std::string dialog = AwaitWindow("SAVE", "ZEL10PROG, Programm-Datei (*.ZEL)");
    ASSERT_FALSE(dialog.empty());
    Screenshot("save-dialog.png");
    TypeFileName(dialog, "PROG1");

    // The system appends the extension in a case of its own (wine: ".zel");
    // the file system of Windows does not tell the two apart.
    std::string saved;
    ASSERT_TRUE(WaitUntil([&] {
        for (const char* name : {"PROG1.ZEL", "PROG1.zel"})
            if (std::filesystem::exists(Folder.Path(name)) && Contains(ScreenRow(Texts(), 23), name))
                saved = Folder.Path(name);
        return !saved.empty() && WindowId("SAVE").empty();
    })) << Texts();
    TTempFolder plain;
    std::vector<std::string> expected;
    for (const TZELFile& program : StartPrograms()) {
        const std::string path = plain.Path(std::to_string(expected.size()) + ".ZEL");
        program.SaveToFile(path);
        expected.push_back(ReadFileBytes(path));
    }
    const std::string bytes = ReadFileBytes(saved);
    EXPECT_TRUE(bytes == expected[0] || bytes == expected[1]) << bytes.size() << " bytes";
}

// READ from the menu shows a program file that the plain code wrote, whole:
// its title on the screen and its name below.
TEST_F(WineMainWindow, ReadShowsAFileThePlainCodeWrote)
{
    std::vector<TZELFile> programs = StartPrograms();
    TZELFile& program = programs[0];
    program.SetTitleText("LESEPROBE");
    program.SaveToFile(Folder.Path("LESEN.ZEL"));

    PressKey(FMainWindow, "alt+f");
    ASSERT_EQ(Session.Run({"xdotool", "key", "r"}), 0);
    const std::string dialog = AwaitWindow("READ", "ZEL10PROG, Programm-Datei (*.ZEL)");
    ASSERT_FALSE(dialog.empty());
    TypeFileName(dialog, "LESEN.ZEL");

    std::string texts;
    ASSERT_TRUE(WaitUntil([&] {
        texts = Texts();
        return WindowId("READ").empty() && Contains(ScreenRow(texts, 23), "LESEN.ZEL");
    })) << texts;
    for (int row = 0; row < 23; ++row)
        EXPECT_EQ(ScreenRow(texts, row), ExpectedRow(program, row)) << "row " << row;
}

// EXIT after LOAD asks to save the changed program; Yes saves it through
// SAVE's dialog (the proposed name taken as it is) and the program then ends.
TEST_F(WineMainWindow, ExitAfterLoadSavesOnYesAndEnds)
{
    PressKey(FMainWindow, "alt+f");
    ASSERT_EQ(Session.Run({"xdotool", "key", "l"}), 0);
    const std::string warning = AwaitWindow("LOAD", "ACHTUNG!");
    ASSERT_FALSE(warning.empty());
    PressKey(warning, "Return");
    const std::string success = AwaitWindow("LOAD", "aus der ZEL-Steuerung gelesen!");
    ASSERT_FALSE(success.empty());
    PressKey(success, "Return");
    ASSERT_TRUE(WaitUntil([this] { return WindowId("LOAD").empty(); }));

    PressKey(FMainWindow, "alt+f");
    ASSERT_EQ(Session.Run({"xdotool", "key", "e"}), 0);
    const std::string question = AwaitWindow("EXIT", "Die Datei FILENAME.ZEL wurde verändert.");
    ASSERT_FALSE(question.empty());
    PressKey(question, "Return");
    const std::string dialog = AwaitWindow("SAVE", "ZEL10PROG, Programm-Datei (*.ZEL)");
    ASSERT_FALSE(dialog.empty());
    PressKey(dialog, "Return");

    ASSERT_TRUE(WaitUntil([this] { return ProgramEnded(); }));
    EXPECT_EQ(ExitStatus(), 0);
    TZELFile saved;
    EXPECT_NO_THROW(saved.LoadFromFile(Folder.Path("FILENAME.ZEL")));
}

// INFO from the menu: the fixed box and the settings folder in use, which
// for this portable copy is the folder of the program; OK closes it.
TEST_F(WineMainWindow, InfoShowsTheBoxAndTheSettingsFolder)
{
    PressKey(FMainWindow, "alt+o");
    ASSERT_EQ(Session.Run({"xdotool", "key", "i"}), 0);
    const std::string info = AwaitWindow("INFO", "Programmier-Software ZEL10PROG");
    ASSERT_FALSE(info.empty());
    Screenshot("info.png");
    const std::string texts = Texts();
    for (const TInfoBlock& block : InfoTexts().Blocks)
        for (const std::string& line : block.Lines)
            EXPECT_TRUE(Contains(texts, line)) << line << "\n" << texts;
    std::string folder = "Z:" + Folder.Path() + "\\";
    std::replace(folder.begin(), folder.end(), '/', '\\');
    EXPECT_TRUE(Contains(texts, "  Edit: " + folder + "\n")) << texts;

    PressKey(info, "Return");
    EXPECT_TRUE(WaitUntil([this] { return WindowId("INFO").empty(); }));
}

// EXIT closes the window, and the program ends after writing its settings
// beside itself (a portable copy): 51 lines, each ended by CR LF.
TEST_F(WineMainWindow, ExitWritesTheSettingsBesideTheProgram)
{
    PressKey(FMainWindow, "alt+f");
    ASSERT_EQ(Session.Run({"xdotool", "key", "e"}), 0);

    ASSERT_TRUE(WaitUntil([this] { return ProgramEnded(); }));
    EXPECT_EQ(ExitStatus(), 0);
    const std::string settings = ReadFileBytes(Folder.Path("ZEL9PROG.INI"));
    EXPECT_EQ(Occurrences(settings, "\r\n"), 51);
    EXPECT_EQ(settings.substr(settings.size() - 2), "\r\n");
}

} // namespace
