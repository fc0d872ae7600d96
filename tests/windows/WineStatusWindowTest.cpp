#include "status/StatusGeometry.h"
#include "tests/windows/WineMainWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// On a screen wide enough for eight columns beside the frame.
class WineStatusWindow : public WineMainWindow {
protected:
    WineStatusWindow() : WineMainWindow("1600x1024") {}

    // The texts of the window "STATUS" alone: from its title to the next window's.
    std::string StatusTexts() const
    {
        const std::string texts = Texts();
        const std::size_t at = texts.find("window: STATUS\n");
        if (at == std::string::npos)
            return {};
        return texts.substr(at, texts.find("\nwindow: ", at + 1) - at);
    }

    static int Lists(const std::string& texts)
    {
        int count = 0;
        for (auto at = texts.find("  SysListView32: "); at != std::string::npos;
             at = texts.find("  SysListView32: ", at + 1))
            ++count;
        return count;
    }

    // The line of the list rows that starts with name.
    static std::string Row(const std::string& texts, const std::string& name)
    {
        const std::size_t at = texts.find("    row: " + name + " |");
        return at == std::string::npos ? std::string() : texts.substr(at, texts.find('\n', at) - at);
    }

    std::string OpenStatus()
    {
        PressKey(FMainWindow, "F9");
        return AwaitWindow("STATUS", "    row: I01 |");
    }
};

// The simulated controller's first input blinks every tenth of a second: the
// row shows it off and on, with the identity texts in the status bar.
TEST_F(WineStatusWindow, F9ShowsTheControllersInputsAsTheyChange)
{
    Sim.SetTypeText("ZEL-32/N");
    const std::string status = OpenStatus();
    ASSERT_FALSE(status.empty());
    EXPECT_TRUE(Contains(StatusTexts(), " ZEL-32/N")) << StatusTexts();
    EXPECT_EQ(Lists(StatusTexts()), 2);
    bool off = false;
    bool on = false;
    EXPECT_TRUE(WaitUntil([&] {
        const std::string row = Row(StatusTexts(), "I01");
        off = off || Contains(row, "| icon 0");
        on = on || Contains(row, "| icon 1");
        return off && on;
    })) << StatusTexts();
    Screenshot("status.png");
    PressKey(status, "Escape");
    EXPECT_TRUE(WaitUntil([this] { return WindowId("STATUS").empty(); }));
    EXPECT_TRUE(Contains(Texts(), "FILENAME.ZEL"));
}

// Widened past eight columns the window snaps back to eight, the last ones showing
// the counters with their live values; the next STATUS of the run opens with
// the eight columns the first one closed with.
TEST_F(WineStatusWindow, WidenedToEightColumnsAndKeptForTheNextStatus)
{
    std::string status = OpenStatus();
    ASSERT_FALSE(status.empty());
    ASSERT_EQ(Session.Run({"xdotool", "windowsize", status, "1500", "400"}), 0);
    ASSERT_TRUE(WaitUntil([this] { return Lists(StatusTexts()) == 8; })) << StatusTexts();
    // The window manager's frame holds the client area alone: it ends at the eighth column.
    const std::string eightColumns = "Geometry: " + std::to_string(ClientWidthFor(8)) + "x400";
    const std::vector<std::string> geometry{"xdotool", "getwindowgeometry", status};
    EXPECT_TRUE(WaitUntil([&] { return Contains(Session.Output(geometry), eightColumns); }))
        << Session.Output(geometry);
    std::string first;
    EXPECT_TRUE(WaitUntil([&] {
        const std::string row = Row(StatusTexts(), "C01");
        if (first.empty())
            first = row;
        return !row.empty() && row != first;
    })) << StatusTexts();
    Screenshot("status-wide.png");
    PressKey(status, "Escape");
    ASSERT_TRUE(WaitUntil([this] { return WindowId("STATUS").empty(); }));

    status = OpenStatus();
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(Lists(StatusTexts()), 8) << StatusTexts();
    PressKey(status, "Escape");
    EXPECT_TRUE(WaitUntil([this] { return WindowId("STATUS").empty(); }));
}

} // namespace
