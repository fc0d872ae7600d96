#include "tests/windows/WineMainWindowFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// RS232-MODE with COM1 leading to the simulator. (Wine opens a COM port
// whose device is missing and fails only at its first line setting, so the
// other ports are listed too.)
class WinePortSelection : public WineMainWindow {
protected:
    // The dialog opened from the menu by its keys; its window id.
    std::string OpenDialog()
    {
        PressKey(FMainWindow, "alt+o");
        EXPECT_EQ(Session.Run({"xdotool", "key", "r"}), 0);
        return AwaitWindow("RS232-MODE", "COM-Schnittstelle:");
    }

    // EXIT, then the port that the settings written beside the program name.
    std::string PortAtExit()
    {
        PressKey(FMainWindow, "alt+f");
        EXPECT_EQ(Session.Run({"xdotool", "key", "e"}), 0);
        EXPECT_TRUE(WaitUntil([this] { return ProgramEnded(); }));
        const TSettingsFile file = ReadSettingsFile(Folder.Path("ZEL9PROG.INI"));
        return SettingsLine(file.Lines, PortNumberLine);
    }
};

// The port in use comes preselected with its device; Suchen asks the
// controller behind each port listed and shows the simulator's type text.
TEST_F(WinePortSelection, ShowsThePortInUseAndSuchenFindsTheSimulator)
{
    Sim.SetTypeText("ZEL PORTTEST");
    const std::string dialog = OpenDialog();
    ASSERT_FALSE(dialog.empty());
    std::string texts = Texts();
    EXPECT_TRUE(Contains(texts, "  ComboBox: COM1\n    item: COM1\n    item: COM2\n")) << texts;
    EXPECT_TRUE(Contains(texts, "\n  Static: Gerät: \\\\.\\COM1\n  Static: \n")) << texts;
    EXPECT_EQ(Sim.BytesReceived(), 0);

    PressKey(dialog, "alt+s");
    ASSERT_TRUE(WaitUntil([&] {
        texts = Texts();
        return Contains(texts, "  Static: Steuerung: ZEL PORTTEST\n");
    })) << texts;
    EXPECT_GT(Sim.BytesReceived(), 0);
    Screenshot("rs232-mode-probed.png");
    PressKey(dialog, "Escape");
    EXPECT_TRUE(WaitUntil([this] { return WindowId("RS232-MODE").empty(); }));
    EXPECT_EQ(PortAtExit(), "1");
}

struct TChoiceRow {
    const char* Name;
    const char* Key; // what ends the dialog once COM2 is chosen
    const char* PortAtExit;
};

void PrintTo(const TChoiceRow& row, std::ostream* out)
{
    *out << row.Name;
}

class WinePortChoice : public WinePortSelection, public testing::WithParamInterface<TChoiceRow> {};

// The arrow key chooses the port after the one in use; only OK makes it the
// port in use.
TEST_P(WinePortChoice, TheArrowKeyChoosesTheNextPortListed)
{
    const std::string dialog = OpenDialog();
    ASSERT_FALSE(dialog.empty());
    PressKey(dialog, "Down");
    std::string texts;
    ASSERT_TRUE(WaitUntil([&] {
        texts = Texts();
        return Contains(texts, "  ComboBox: COM2\n    item: COM1\n") &&
               Contains(texts, "\n  Static: Gerät: \\\\.\\COM2\n");
    })) << texts;
    if (std::string(GetParam().Name) == "OK")
        Screenshot("rs232-mode.png");

    PressKey(dialog, GetParam().Key);
    ASSERT_TRUE(WaitUntil([this] { return WindowId("RS232-MODE").empty(); }));
    EXPECT_EQ(PortAtExit(), GetParam().PortAtExit);
}

INSTANTIATE_TEST_SUITE_P(Keys, WinePortChoice,
                         testing::Values(TChoiceRow{"OK", "Return", "2"}, TChoiceRow{"Abbrechen", "Escape", "1"}),
                         [](const testing::TestParamInfo<TChoiceRow>& info) { return std::string(info.param.Name); });

} // namespace
