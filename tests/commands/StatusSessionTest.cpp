/*
 * Tests TStatusSession's status window flow against a scripted controller and a scripted window.
 * TScriptedFetch hands out blocks told apart by their first byte, fails once they run out and
 * counts every call. TScriptedStatusWindowUI records what each window started with, refreshes a
 * set number of times and closes with a layout whose Left is the window's number. The tests show
 * that the session fetches a first block, opens a window with the layout the previous window
 * closed with (none at first) and keeps the new layout. The fixture builds a default program and
 * writes the type and second texts into the identity block.
 */
#include "commands/StatusSession.h"
#include "document/DefaultProgram.h"
#include "document/Settings.h"
#include "status/StatusGeometry.h"
#include "tests/common/FixedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// A status block told apart by its first byte.
TStatusBlock Block(uint8_t mark)
{
    // The block is zeroed except for byte 0, which carries the mark.
    TStatusBlock block {};
    block[0] = mark;
    return block;
}

// The controller's side: the blocks in turn, then failed fetches.
struct TScriptedFetch {
    std::deque<uint8_t> Marks;
    int Calls = 0;
    bool operator()(TStatusBlock& block)
    {
        // Failed calls are counted too, so tests can check that no fetch follows a failed one.
        ++Calls;
        if (Marks.empty())
            return false;
        block = Block(Marks.front());
        Marks.pop_front();
        return true;
    }
};

// What a window was started with and what it saw.
struct TShownWindow {
    std::optional<TStatusFormLayout> Layout;
    uint8_t FirstMark = 0;
    std::string TypeText;
    std::string SecondText;
    std::vector<uint8_t> RefreshedMarks;
    // Set when a refresh returns false; the refresh loop then stops, as a window does when it
    // closes itself.
    bool ClosedByRefresh = false;
};

// The user at the status window: refreshes up to RefreshesWanted times,
// then closes it; the window closes itself when a refresh fails. Each window
// closes with a layout of its own (its Left is its number, from 1).
class TScriptedStatusWindowUI : public TStatusWindowUI {
public:
    int RefreshesWanted = 2;
    std::vector<TShownWindow> Windows;

    TStatusFormLayout ShowStatusWindow(const TStatusWindowStart& start, const TStatusFetch& refresh) override
    {
        TShownWindow& shown = Windows.emplace_back();
        shown.Layout = start.Layout;
        shown.FirstMark = start.FirstBlock[0];
        shown.TypeText = start.TypeText;
        shown.SecondText = start.SecondText;
        // The refresh writes over this copy of the first block, and its byte 0 is recorded.
        TStatusBlock block = start.FirstBlock;
        for (int i = 0; i < RefreshesWanted && !shown.ClosedByRefresh; ++i) {
            shown.ClosedByRefresh = !refresh(block);
            if (!shown.ClosedByRefresh)
                shown.RefreshedMarks.push_back(block[0]);
        }
        // Left is the number of windows so far, so the first window closes with Left 1, the second
        // with 2.
        TStatusFormLayout closed = DefaultStatusFormLayout();
        closed.Left = static_cast<int32_t>(Windows.size());
        return closed;
    }
};

class StatusSessionTest : public testing::Test {
protected:
    StatusSessionTest()
    {
        TSettingsList settings;
        ApplyDefaultSettings(settings);
        BuildDefaultProgram(Document, settings, 1, Sunday5March2006);
        // Two 16-character texts go into the identity block at offsets 1 and 17; byte 0 is left at
        // zero.
        const std::string type = "ZEL-32/N        ";
        const std::string second = "SIM \x84 V1.0      ";
        std::copy(type.begin(), type.end(), Identity.begin() + 1);
        std::copy(second.begin(), second.end(), Identity.begin() + 17);
    }

    // std::ref passes the fetch by reference, so the queue it uses up and its call count stay
    // visible to the test across several windows.
    void Show(TScriptedFetch& fetch) { Session.ShowStatusBlocks(UI, Document, Identity, std::ref(fetch)); }

    TZELFile Document;
    TIdentityBlock Identity {};
    TScriptedStatusWindowUI UI;
    TStatusSession Session;
};

TEST_F(StatusSessionTest, TheFirstWindowOpensOnTheFirstBlockWithTheDefaultLayoutAndTheIdentityTexts)
{
    // With two refreshes wanted, mark 1 opens the window, marks 2 and 3 refresh it, and mark 4 is
    // never fetched.
    TScriptedFetch fetch {{1, 2, 3, 4}};
    Show(fetch);

    ASSERT_EQ(UI.Windows.size(), 1u);
    const TShownWindow& shown = UI.Windows[0];
    EXPECT_FALSE(shown.Layout.has_value());
    EXPECT_EQ(shown.FirstMark, 1);
    EXPECT_EQ(shown.RefreshedMarks, (std::vector<uint8_t> {2, 3}));
    EXPECT_FALSE(shown.ClosedByRefresh);
    EXPECT_EQ(shown.TypeText, "ZEL-32/N        ");
    // The byte 0x84 in the identity block is expected to arrive as "ä" in the second text.
    EXPECT_EQ(shown.SecondText, "SIM ä V1.0      ");
    ASSERT_TRUE(Session.Layout().has_value());
    EXPECT_EQ(Session.Layout()->Left, 1);
}

TEST_F(StatusSessionTest, EachWindowStartsWithTheLayoutTheOneBeforeClosedWith)
{
    // Each window uses three blocks, so the three windows start on marks 1, 4 and 7; each starts
    // with the Left the one before closed with.
    TScriptedFetch fetch {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
    Show(fetch);
    Show(fetch);
    Show(fetch);

    ASSERT_EQ(UI.Windows.size(), 3u);
    ASSERT_TRUE(UI.Windows[1].Layout.has_value());
    ASSERT_TRUE(UI.Windows[2].Layout.has_value());
    EXPECT_EQ(UI.Windows[1].Layout->Left, 1);
    EXPECT_EQ(UI.Windows[2].Layout->Left, 2);
    EXPECT_EQ(UI.Windows[2].FirstMark, 7);
    EXPECT_EQ(Session.Layout()->Left, 3);
}

// The window closes itself on the failed refresh; its layout is kept as after
// any other close.
TEST_F(StatusSessionTest, AFailedRefreshClosesTheWindowAndItsLayoutIsKept)
{
    // Only two marks: 1 opens the window, 2 refreshes it, and the third call fails and closes it,
    // making three calls in all even though ten refreshes were wanted.
    UI.RefreshesWanted = 10;
    TScriptedFetch fetch {{1, 2}};
    Show(fetch);

    ASSERT_EQ(UI.Windows.size(), 1u);
    EXPECT_EQ(UI.Windows[0].RefreshedMarks, std::vector<uint8_t> {2});
    EXPECT_TRUE(UI.Windows[0].ClosedByRefresh);
    EXPECT_EQ(fetch.Calls, 3) << "no fetch after the failed one";
    EXPECT_TRUE(Session.Layout().has_value());
}

TEST_F(StatusSessionTest, WithoutAFirstBlockNoWindowOpensAndTheLayoutStays)
{
    // The first Show, with no refreshes, leaves Left 1; the second fails on its first fetch, so no
    // window opens and the kept layout is unchanged.
    TScriptedFetch first {{1}};
    UI.RefreshesWanted = 0;
    Show(first);
    TScriptedFetch failing;
    Show(failing);

    EXPECT_EQ(UI.Windows.size(), 1u);
    EXPECT_EQ(failing.Calls, 1);
    ASSERT_TRUE(Session.Layout().has_value());
    EXPECT_EQ(Session.Layout()->Left, 1);
}

TEST_F(StatusSessionTest, ADocumentWithoutAProgramRaisesBeforeAWindowOpens)
{
    // Clear leaves the document without a program; Show then throws EZELFileEmpty before any
    // window opens, and no layout is kept.
    Document.Clear();
    TScriptedFetch fetch {{1, 2}};
    EXPECT_THROW(Show(fetch), EZELFileEmpty);
    EXPECT_TRUE(UI.Windows.empty());
    EXPECT_FALSE(Session.Layout().has_value());
}

} // namespace
