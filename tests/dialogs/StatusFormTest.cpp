/*
 * Checks TStatusForm through the StatusFormTest fixture. It covers the first size and position,
 * how resizing snaps to whole columns while keeping each slot's kind and scroll position, how a
 * loaded layout is applied and written back, Escape handling during polling, how status bytes turn
 * into row icons and values, and the refusal of a missing or empty document. Most tests act inside
 * ShowWhile while the form is up and read Form.Layout() after it has closed.
 */
#include "tests/dialogs/StatusFormFixture.h"

#include "status/StatusGeometry.h"
#include "tests/common/RowName.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include <chrono>
#include <thread>

namespace {

const std::vector<std::string> DefaultCaptions = {" INPUT",   " OUTPUT", " MARKER",   " FLAG",
                                                  " COUNTER", " TIMER",  " CONSTANT", " INPUT"};

// Returns the first count default captions, as a fresh window fills its columns. count must not
// exceed eight.
std::vector<std::string> FirstCaptions(std::size_t count)
{
    return {DefaultCaptions.begin(), DefaultCaptions.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Fills the slots in order from columnSlots and gives every layout a client height of 200 and a
// position of 40, 60. Slots not listed are left as the layout was constructed.
TStatusFormLayout LayoutWith(std::initializer_list<TStatusColumnSlot> columnSlots, int columnCount)
{
    TStatusFormLayout layout;
    int i = 0;
    for (const TStatusColumnSlot& slot : columnSlots)
        layout.Columns[i++] = slot;
    layout.ColumnCount = columnCount;
    layout.ClientHeight = 200;
    layout.Left = 40;
    layout.Top = 60;
    return layout;
}

// Rows that the list shows completely.
int RowsFitting(const QTreeWidget& list)
{
    // Counts whole rows only: integer division by the first row's height drops a partly visible
    // row. The list needs at least one row.
    return list.viewport()->height() / list.visualItemRect(list.topLevelItem(0)).height();
}

TEST_F(StatusFormTest, FirstWindowIsCentredWithInputAndOutput)
{
    ShowWhile([this](TStatusForm& form) {
        EXPECT_EQ(ColumnCaptions(), FirstCaptions(2));
        // Two columns give a width of 335 and the minimum client height of 128.
        EXPECT_EQ(form.width(), 335);
        EXPECT_EQ(form.height(), 128);
        const QPoint offset =
            form.frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        // The frame is centred on the primary screen's work area, within two pixels in Manhattan
        // distance.
        EXPECT_LE(offset.manhattanLength(), 2);
        EXPECT_EQ(form.windowTitle(), "STATUS");
        EXPECT_EQ(form.PanelText(0), " ZEL-32/N TEST   ");
        EXPECT_EQ(form.PanelText(1), " SECOND TEXT     ");
        EXPECT_EQ(form.PanelText(2), " ");
    });
    // Closing stores the layout with the defaults the window chose.
    EXPECT_EQ(Form.Layout().ColumnCount, 2);
    EXPECT_EQ(Form.Layout().ClientHeight, 128);
}

TEST_F(StatusFormTest, ColumnsSitAtTheirPitchAboveTheStatusBar)
{
    ShowWhile([this](TStatusForm& form) {
        form.resize(ClientWidthFor(3), 250);
        ASSERT_EQ(form.ColumnCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const QRect combo = form.Column(i).ComboBox->geometry();
            const QRect list = List(i).geometry();
            EXPECT_EQ(combo.topLeft(), QPoint(ColumnLeft(i), 5)) << i;
            EXPECT_EQ(combo.width(), 160) << i;
            EXPECT_EQ(list.left(), ColumnLeft(i)) << i;
            // Each list starts 5 pixels below its drop-down, and its bottom leaves 3 pixels above
            // the status bar at the form's bottom edge.
            EXPECT_EQ(list.top(), combo.bottom() + 1 + 5) << i;
            EXPECT_EQ(list.width(), 160) << i;
            EXPECT_GT(list.height(), 0) << i;
            EXPECT_EQ(list.bottom() + 1 + 3 + form.findChild<QStatusBar*>()->height(), 250) << i;
            EXPECT_EQ(List(i).columnWidth(0), 60) << i;
            EXPECT_TRUE(List(i).isHeaderHidden()) << i;
            EXPECT_FALSE(List(i).rootIsDecorated()) << i;
        }
    });
}

struct WidthRow {
    std::string Name;
    int RequestedWidth;
    int RequestedHeight;
    QSize Expected;
};

class StatusFormSizeTest : public StatusFormTest, public testing::WithParamInterface<WidthRow> {};

// Whatever size is asked for, the window keeps whole columns between two and
// eight and a client height of at least 128, with one column per pitch.
TEST_P(StatusFormSizeTest, SnapsToWholeColumns)
{
    ShowWhile([this](TStatusForm& form) {
        form.resize(GetParam().RequestedWidth, GetParam().RequestedHeight);
        EXPECT_EQ(form.size(), GetParam().Expected);
        EXPECT_EQ(form.ColumnCount(), ColumnsFitting(GetParam().Expected.width()));
        EXPECT_EQ(ColumnCaptions(), FirstCaptions(static_cast<std::size_t>(form.ColumnCount())));
    });
}

// Widths snap down to a whole column. 700 lies between 665 (four columns) and 830 (five) and
// becomes 665. 3000 is capped at eight columns, 1325. 100 by 50 grows to the two-column minimum of
// 335 by 128. Heights from 128 upward are kept.
INSTANTIATE_TEST_SUITE_P(
    Sizes, StatusFormSizeTest,
    testing::Values(WidthRow{"OnePitchWider", 335 + 165, 128, {500, 128}},
                    WidthRow{"FourColumns", 665, 300, {665, 300}},
                    WidthRow{"BetweenColumns", 700, 140, {665, 140}},
                    WidthRow{"EightColumns", 1325, 128, {1325, 128}},
                    WidthRow{"WiderThanEight", 3000, 128, {1325, 128}},
                    WidthRow{"NarrowerThanTwo", 100, 50, {335, 128}}),
    RowName());

TEST_F(StatusFormTest, DraggedLeftEdgeSnapsWithTheRightEdgeInPlace)
{
    ShowWhile([](TStatusForm& form) {
        const QRect before = form.geometry();
        // Moving the left edge 200 to the left asks for a width of 535, which snaps to 500, or
        // three columns, while the right edge stays where it was.
        form.setGeometry(before.left() - 200, before.top(), before.width() + 200, before.height());
        EXPECT_EQ(form.width(), 500);
        EXPECT_EQ(form.geometry().right(), before.right());
        EXPECT_EQ(form.ColumnCount(), 3);
    });
}

TEST_F(StatusFormTest, NarrowingAndWideningRestoresKindsAndScrollPositions)
{
    ShowWhile([this](TStatusForm& form) {
        form.resize(ClientWidthFor(4), 128);
        ASSERT_EQ(form.ColumnCount(), 4);
        // The kind can be passed to setCurrentIndex because the drop-down's items are in
        // TStatusKind order.
        form.Column(3).ComboBox->setCurrentIndex(skConstant);
        form.Column(2).ScrollToRow(50);
        form.Column(3).ScrollToRow(20);
        // Narrowing hides columns 2 and 3. Widening again must bring back their kinds and top
        // rows, which the form keeps per slot.
        form.resize(ClientWidthFor(2), 128);
        ASSERT_EQ(form.ColumnCount(), 2);
        form.resize(ClientWidthFor(4), 128);
        ASSERT_EQ(form.ColumnCount(), 4);
        EXPECT_EQ(ColumnCaptions(), (std::vector<std::string>{" INPUT", " OUTPUT", " MARKER", " CONSTANT"}));
        EXPECT_EQ(form.Column(2).TopRowIndex(), 50);
        EXPECT_EQ(form.Column(3).TopRowIndex(), 20);
        EXPECT_EQ(RowName(3, 20), "KC05");
    });
    // The remembered slot keeps both the picked kind and its top row.
    EXPECT_EQ(Form.Layout().Columns[3], (TStatusColumnSlot{skConstant, 20}));
}

TEST_F(StatusFormTest, PickingAnotherKindRefillsOnlyThatColumn)
{
    ShowWhile([this](TStatusForm& form) {
        form.resize(ClientWidthFor(3), 128);
        form.Column(0).ScrollToRow(10);
        form.Column(1).ScrollToRow(12);
        // Changing the kind refills the column and scrolls it back to row 0, while column 0 keeps
        // its rows and its top row of 10.
        form.Column(1).ComboBox->setCurrentIndex(skTimer);
        EXPECT_EQ(form.Column(1).Kind, skTimer);
        ASSERT_EQ(List(1).topLevelItemCount(), 16);
        EXPECT_EQ(RowName(1, 0), "T01");
        EXPECT_EQ(RowValue(1, 0), "0000.0s");
        // A timer that is off shows the same off icon as an input.
        EXPECT_TRUE(RowShowsIcon(1, 0, "Z_INPUT_OFF"));
        EXPECT_EQ(form.Column(1).TopRowIndex(), 0);
        EXPECT_EQ(form.Column(0).TopRowIndex(), 10);
        EXPECT_EQ(RowName(0, 0), "I01");
        // Column 2 still lists the 128 marker rows.
        EXPECT_EQ(List(2).topLevelItemCount(), 128);
    });
    EXPECT_EQ(Form.Layout().Columns[1], (TStatusColumnSlot{skTimer, 0}));
}

struct TopIndexRow {
    std::string Name;
    int32_t Remembered;
    int32_t Shown; // -1: the list's last page
};

class StatusFormTopIndexTest : public StatusFormTest, public testing::WithParamInterface<TopIndexRow> {};

TEST_P(StatusFormTopIndexTest, RememberedTopIndexScrollsTheList)
{
    Form.LoadLayout(LayoutWith({{skInput, GetParam().Remembered}, {skOutput, 3}}, 2));
    ShowWhile([this](TStatusForm& form) {
        const QTreeWidget& list = List(0);
        // A Shown value of -1 expects the list's last full page: the number of rows minus those
        // that fit, which is as far as the list can scroll.
        const int32_t expected = GetParam().Shown >= 0 ? GetParam().Shown : list.topLevelItemCount() - RowsFitting(list);
        EXPECT_EQ(form.Column(0).TopRowIndex(), expected);
        EXPECT_EQ(form.Column(1).TopRowIndex(), 3);
        EXPECT_EQ(form.pos(), QPoint(40, 60));
        EXPECT_EQ(form.height(), 200);
    });
}

INSTANTIATE_TEST_SUITE_P(Indexes, StatusFormTopIndexTest,
                         testing::Values(TopIndexRow{"Zero", 0, 0}, TopIndexRow{"NoRow", -1, 0},
                                         TopIndexRow{"Middle", 9, 9}, TopIndexRow{"NearTheEnd", 30, -1},
                                         TopIndexRow{"PastTheEnd", 500, -1}),
                         RowName());

TEST_F(StatusFormTest, RememberedPositionIsKeptOnTheWorkArea)
{
    TStatusFormLayout layout = LayoutWith({{skInput, 0}, {skOutput, 0}}, 2);
    // A position far off the screen's left and bottom is pulled back, so the frame touches the
    // work area's left and bottom edges.
    layout.Left = -300;
    layout.Top = 100000;
    Form.LoadLayout(layout);
    ShowWhile([](TStatusForm& form) {
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_EQ(form.frameGeometry().left(), work.left());
        EXPECT_EQ(form.frameGeometry().bottom(), work.bottom());
        // Moving past the right and top edges at run time is clamped the same way.
        form.move(work.right() + 50, work.top() - 50);
        EXPECT_EQ(form.frameGeometry().right(), work.right());
        EXPECT_EQ(form.frameGeometry().top(), work.top());
    });
}

TEST_F(StatusFormTest, ClosingKeepsTheLayout)
{
    ShowWhile([this](TStatusForm& form) {
        form.resize(ClientWidthFor(4), 222);
        form.move(70, 80);
        form.Column(3).ComboBox->setCurrentIndex(skConstant);
        form.Column(2).ScrollToRow(100);
    });
    const TStatusFormLayout& layout = Form.Layout();
    EXPECT_EQ(layout.ColumnCount, 4);
    EXPECT_EQ(layout.ClientHeight, 222);
    EXPECT_EQ(layout.Left, 70);
    EXPECT_EQ(layout.Top, 80);
    EXPECT_EQ(layout.Columns[2], (TStatusColumnSlot{skMarker, 100}));
    EXPECT_EQ(layout.Columns[3], (TStatusColumnSlot{skConstant, 0}));
    // Slot 4 lies beyond the four shown columns and keeps the kind it had, Counter, with top row
    // 0.
    EXPECT_EQ(layout.Columns[4], (TStatusColumnSlot{skCounter, 0}));
}

struct EscapeRow {
    std::string Name;
    std::function<QWidget*(TStatusForm&)> Target;
};

class StatusFormEscapeTest : public StatusFormTest, public testing::WithParamInterface<EscapeRow> {};

// Escape closes whatever has the focus, also while the window is polling.
TEST_P(StatusFormEscapeTest, EscapeClosesTheWindow)
{
    int polls = 0;
    // The handler only counts, so the form keeps polling while Escape is pressed.
    Form.OnRefresh = [&polls](TStatusForm&, TStatusBlock&, bool&) { ++polls; };
    bool closedByKey = false;
    const int result = ShowWhile([&](TStatusForm& form) {
        QWidget* target = GetParam().Target(form);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        // Read inside the answer: the form must already be hidden right after the key, not only
        // once ShowWhile closes it.
        closedByKey = !form.isVisible();
    });
    EXPECT_TRUE(closedByKey);
    EXPECT_GT(polls, 0);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(Form.Layout().ColumnCount, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Focus, StatusFormEscapeTest,
    testing::Values(EscapeRow{"RowList", [](TStatusForm& form) -> QWidget* { return form.Column(1).ListView; }},
                    EscapeRow{"DropDownList", [](TStatusForm& form) -> QWidget* { return form.Column(0).ComboBox; }},
                    EscapeRow{"Window", [](TStatusForm& form) -> QWidget* { return &form; }}),
    RowName());

// A key that arrives while transactions run is handled before the next ones.
// Each refresh takes a few milliseconds, as a transaction on the line does;
// the pause waits for nothing.
TEST_F(StatusFormTest, KeyIsHandledBetweenTwoRefreshes)
{
    int polls = 0;
    int pollsWhenKeyPosted = 0;
    Form.OnRefresh = [&](TStatusForm& form, TStatusBlock&, bool&) {
        ++polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (polls == 3) {
            pollsWhenKeyPosted = polls;
            // The key is posted, not sent, so it waits in the event queue until the form processes
            // events between refreshes.
            QCoreApplication::postEvent(form.Column(0).ListView,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
    };
    // No answer is registered, so only the Escape posted on the third refresh closes the window.
    Form.ShowModal();
    EXPECT_EQ(pollsWhenKeyPosted, 3);
    // At most one more refresh may run after the key was posted.
    EXPECT_LE(polls, pollsWhenKeyPosted + 1);
}

TEST_F(StatusFormTest, RowsShowTheStatusBlockAndFollowEveryRefresh)
{
    // Byte 0 bit 0 is I01 and byte 3 bit 7 is I32, the 32nd row. In the next block, byte 4 bit 0
    // is the first output.
    Form.InitialStatus[0] = 0x01; // I01
    Form.InitialStatus[3] = 0x80; // I32
    TStatusBlock next{};
    next[0] = 0x02; // I02
    next[4] = 0x01; // O01
    int polls = 0;
    bool initialShown = false;
    Form.OnRefresh = [&](TStatusForm&, TStatusBlock& buffer, bool& close) {
        ++polls;
        // The first refresh sees the rows built from InitialStatus and then replaces the block.
        if (polls == 1) {
            initialShown = RowShowsIcon(0, 0, "Z_INPUT_ON") && RowShowsIcon(0, 1, "Z_INPUT_OFF") &&
                           RowShowsIcon(0, 31, "Z_INPUT_ON") && RowShowsIcon(1, 0, "Z_INPUT_OFF");
            buffer = next;
        } else {
            buffer.fill(0xFF); // a failed transaction's leftovers are never shown
            // The refresh asks to close while also filling the buffer, yet the window must still
            // show the block from the first refresh.
            close = true;
        }
    };
    Form.ShowModal();
    EXPECT_TRUE(initialShown);
    EXPECT_EQ(polls, 2);
    EXPECT_TRUE(RowShowsIcon(0, 0, "Z_INPUT_OFF"));
    EXPECT_TRUE(RowShowsIcon(0, 1, "Z_INPUT_ON"));
    EXPECT_TRUE(RowShowsIcon(0, 31, "Z_INPUT_OFF"));
    EXPECT_TRUE(RowShowsIcon(1, 0, "Z_OUTPUT_ON"));
    EXPECT_TRUE(RowShowsIcon(1, 1, "Z_INPUT_OFF"));
}

struct ValueRow {
    std::string Name;
    TStatusKind Kind;
    int Row;
    std::size_t Byte; // where the row's state bit or value word lies
    uint8_t Low;
    uint8_t High;
    std::string Label;
    std::string Value;
    std::string Icon;
};

class StatusFormValueTest : public StatusFormTest, public testing::WithParamInterface<ValueRow> {};

TEST_P(StatusFormValueTest, RowShowsStateAndValue)
{
    const ValueRow& row = GetParam();
    Form.LoadLayout(LayoutWith({{row.Kind, 0}, {skInput, 0}}, 2));
    Form.InitialStatus[row.Byte] = row.Low;
    Form.InitialStatus[row.Byte + 1] = row.High;
    ShowWhile([this, &row](TStatusForm&) {
        EXPECT_EQ(RowName(0, row.Row), row.Label);
        EXPECT_EQ(RowValue(0, row.Row), row.Value);
        EXPECT_TRUE(RowShowsIcon(0, row.Row, row.Icon));
    });
}

// Values are little-endian words: 0xD2, 0x04 is 1234, shown as 01234. Timers count tenths, so 7
// shows as 0000.7s and 65535 as a time constant shows as 6553.5s. Marker row 127 is bit 7 of byte
// 23, M128.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StatusFormValueTest,
    testing::Values(ValueRow{"MarkerOn", skMarker, 127, 23, 0x80, 0x00, "M128", "", "Z_MARKER_ON"},
                    ValueRow{"FlagOn", skFlag, 8, 25, 0x01, 0x00, "F09", "", "Z_FLAG_ON"},
                    ValueRow{"CounterOn", skCounter, 0, 28, 0x01, 0x00, "C01", "00000", "Z_COUNTER_ON"},
                    ValueRow{"CounterValue", skCounter, 1, 34, 0xD2, 0x04, "C02", "01234", "Z_INPUT_OFF"},
                    ValueRow{"TimerValue", skTimer, 0, 64, 0x07, 0x00, "T01", "0000.7s", "Z_INPUT_OFF"},
                    ValueRow{"TimerOn", skTimer, 15, 31, 0x80, 0x00, "T16", "0000.0s", "Z_TIMER_ON"},
                    ValueRow{"NumberConstant", skConstant, 15, 126, 0xFF, 0xFF, "K16", "65535", "Z_CONSTANT"},
                    ValueRow{"TimeConstant", skConstant, 47, 190, 0xFF, 0xFF, "KT16", "6553.5s", "Z_CONSTANT"}),
    RowName());

TEST_F(StatusFormTest, WithoutDocumentNothingIsShown)
{
    Form.Document = nullptr;
    try {
        // ShowModal throws before the window is built or shown, so no columns exist afterwards.
        Form.ShowModal();
        FAIL() << "no exception";
    } catch (const EStatusFormNoZELFileAssigned& error) {
        EXPECT_STREQ(error.what(), "Es wurden keine ZEL-Daten zugewiesen.");
    }
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Form.ColumnCount(), 0);
}

TEST_F(StatusFormTest, EmptyDocumentIsRefusedBeforeAnythingIsBuilt)
{
    FDocument.Clear();
    EXPECT_THROW(Form.ShowModal(), EZELFileEmpty);
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Form.ColumnCount(), 0);
    // Updates are not left switched off by the refusal.
    EXPECT_TRUE(Form.updatesEnabled());
}

} // namespace
