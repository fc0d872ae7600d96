#include "dialogs/StatusForm.h"
#include "status/StatusGeometry.h"
#include "tests/common/WindowManagerDesktop.h"

#include "tests/common/GuiWait.h"
#include "tests/common/RowName.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

// The status window under a real window manager (openbox on a virtual X
// server): where it opens, how dragging its frame sizes it, and how it fits a
// small screen. Each test starts its own X server of the size it needs.
namespace {

TStatusFormLayout LayoutAt(int columns, int clientHeight, int left, int top)
{
    TStatusFormLayout layout;
    const TStatusKind kinds[] = {skInput, skOutput, skMarker, skFlag, skCounter, skTimer, skConstant, skInput};
    for (int i = 0; i < StatusFormSlotCount; ++i)
        layout.Columns[i] = {kinds[i], 0};
    layout.ColumnCount = columns;
    layout.ClientHeight = clientHeight;
    layout.Left = left;
    layout.Top = top;
    return layout;
}

// The whole screen, frames included, kept in the build folder's screenshots/.
void KeepScreenshot(const QString& name)
{
    QDir().mkpath(QStringLiteral(ZEL_SCREENSHOT_DIR));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(ZEL_SCREENSHOT_DIR "/") + name));
}

class StatusFormWindowManagerTest : public testing::Test {
protected:
    // screenSize as Xvfb takes it; scale as QT_SCALE_FACTOR takes it.
    void StartSession(const std::string& screenSize, double scale = 1.0)
    {
        FDesktop = std::make_unique<TWindowManagerDesktop>(screenSize, scale);
        if (!FDesktop->Usable())
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        ASSERT_TRUE(FDesktop->Started()) << FDesktop->Failure();
        FDocument.NewDocument();
    }

    void TearDown() override { FDesktop.reset(); }

    // Shows a status window with layout and runs whileShown once the window
    // manager has framed and placed it; returns the layout it closed with.
    // Without a layout the window opens with its default one.
    TStatusFormLayout ShowWhile(const std::optional<TStatusFormLayout>& layout,
                                const std::function<void(TStatusForm&)>& whileShown)
    {
        TStatusForm form(nullptr);
        if (layout)
            form.LoadLayout(*layout);
        form.Document = &FDocument;
        form.IdentityText1 = "ZEL-64/N";
        form.IdentityText2 = "ZELSIM";
        QTimer::singleShot(0, &form, [this, &form, &whileShown] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&form, static_cast<int>(WaitLimit.count())));
            EXPECT_TRUE(WaitProcessingEvents([&form] { return IsFramed(form); }))
                << "the window manager drew no frame";
            EXPECT_TRUE(FDesktop->WaitUntilSettled(form));
            whileShown(form);
            form.reject();
        });
        form.ShowModal();
        return form.Layout();
    }

    static bool IsFramed(const QWidget& window)
    {
        const QRect frame = window.frameGeometry();
        return frame.top() < window.geometry().top() && frame.contains(window.geometry());
    }

    // Drags between two points of the toolkit's pixels.
    void Drag(QPoint from, QPoint to) const { FDesktop->Drag(FDesktop->ToDevice(from), FDesktop->ToDevice(to)); }

    static QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    TZELFile FDocument;
    std::unique_ptr<TWindowManagerDesktop> FDesktop;
};

// The position a window closes at is where the next one opens, however often.
TEST_F(StatusFormWindowManagerTest, ReopenedWindowStandsWhereItClosed)
{
    StartSession("1600x900");
    if (IsSkipped())
        return;
    TStatusFormLayout layout = LayoutAt(3, 200, 200, 150);
    for (int round = 0; round < 3; ++round) {
        QPoint shownAt;
        const TStatusFormLayout closed = ShowWhile(layout, [&](TStatusForm& form) {
            shownAt = form.frameGeometry().topLeft();
        });
        EXPECT_EQ(shownAt, QPoint(200, 150)) << "round " << round;
        EXPECT_EQ(closed, layout) << "round " << round;
        layout = closed;
    }
}

struct DragRow {
    std::string Name;
    // Where the drag starts, as a point on the frame.
    std::function<QPoint(const QRect& frame)> Grip;
    QPoint Offset;
    int Columns;
    int ClientHeight;
    // The frame edges that must stay where they were.
    bool KeepsLeft;
    bool KeepsRight;
};

class StatusFormFrameDragTest : public StatusFormWindowManagerTest, public testing::WithParamInterface<DragRow> {};

// Dragging an edge of the frame leaves whole columns, as resizing from outside
// does, and the opposite edge where it was. The drags end well inside a column
// pitch, where rounding and cutting off give the same number of columns.
TEST_P(StatusFormFrameDragTest, DraggedFrameSnapsToWholeColumns)
{
    StartSession("1600x900");
    if (IsSkipped())
        return;
    const DragRow& row = GetParam();
    ShowWhile(LayoutAt(2, 200, 300, 200), [&](TStatusForm& form) {
        const QRect before = form.frameGeometry();
        Drag(row.Grip(before), row.Grip(before) + row.Offset);
        EXPECT_TRUE(WaitProcessingEvents([&] { return form.ColumnCount() == row.Columns; }))
            << form.ColumnCount() << " columns";
        EXPECT_TRUE(FDesktop->WaitUntilSettled(form));
        const QRect after = form.frameGeometry();
        EXPECT_EQ(form.width(), ClientWidthFor(row.Columns));
        EXPECT_EQ(form.height(), row.ClientHeight);
        if (row.KeepsLeft) {
            EXPECT_EQ(after.left(), before.left());
        }
        if (row.KeepsRight) {
            EXPECT_EQ(after.right(), before.right());
        }
        EXPECT_EQ(after.top(), before.top());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Edges, StatusFormFrameDragTest,
    testing::Values(
        DragRow{"RightEdge", [](const QRect& f) { return QPoint(f.right(), f.center().y()); }, {200, 0}, 3, 200, true,
                false},
        DragRow{"RightEdgeBetweenColumns", [](const QRect& f) { return QPoint(f.right(), f.center().y()); },
                {370, 0}, 4, 200, true, false},
        DragRow{"LeftEdge", [](const QRect& f) { return QPoint(f.left(), f.center().y()); }, {-200, 0}, 3, 200,
                false, true},
        DragRow{"BottomRightCorner", [](const QRect& f) { return f.bottomRight(); }, {370, 77}, 4, 277, true,
                false}),
    RowName());

// On a screen narrower than eight columns the window offers as many as fit,
// and its frame with the close button stays on the screen whatever is asked.
TEST_F(StatusFormWindowManagerTest, SmallScreenOffersFewerColumnsAndKeepsTheFrameOnIt)
{
    StartSession("640x480");
    if (IsSkipped())
        return;
    const int fitting = 3; // 165 * 3 + 5 = 500 of 640 pixels, the frame included
    ShowWhile(LayoutAt(8, 600, 100, 50), [&](TStatusForm& form) {
        EXPECT_EQ(form.ColumnCount(), fitting);
        EXPECT_EQ(form.width(), ClientWidthFor(fitting));
        EXPECT_TRUE(WorkArea().contains(form.frameGeometry())) << "frame off the screen";
        form.resize(ClientWidthFor(8), 1000);
        EXPECT_TRUE(FDesktop->WaitUntilSettled(form));
        EXPECT_EQ(form.ColumnCount(), fitting);
        EXPECT_TRUE(WorkArea().contains(form.frameGeometry())) << "frame off the screen after resizing";
    });
}

// A laptop screen scaled to 150 %: the window manager sizes in its own
// pixels, where a column is not a whole number of them. The window opens with
// its two columns, or the three it closed with, and keeps them and its place
// each time it is opened again.
TEST_F(StatusFormWindowManagerTest, ScaledWindowKeepsItsColumnsWhenReopened)
{
    StartSession("1366x768", 1.5);
    if (IsSkipped())
        return;
    for (const auto& [first, columns] : {std::pair{std::optional<TStatusFormLayout>(), 2},
                                         std::pair{std::optional(LayoutAt(3, 200, 100, 100)), 3}}) {
        std::optional<TStatusFormLayout> layout = first;
        for (int round = 0; round < 3; ++round) {
            QPoint shownAt;
            const TStatusFormLayout closed = ShowWhile(layout, [&](TStatusForm& form) {
                EXPECT_EQ(form.ColumnCount(), columns) << "round " << round;
                EXPECT_EQ(ColumnsFitting(form.width()), columns) << "width " << form.width();
                shownAt = form.frameGeometry().topLeft();
                if (columns == 3 && round == 2)
                    KeepScreenshot(QStringLiteral("status_window_150_percent.png"));
            });
            EXPECT_EQ(closed.ColumnCount, columns) << "round " << round;
            if (layout) {
                EXPECT_EQ(shownAt, QPoint(layout->Left, layout->Top)) << "round " << round;
                EXPECT_EQ(closed, *layout) << "round " << round;
            }
            layout = closed;
        }
    }
}

// Dragging the right edge to the screen's edge: openbox rounds the width of a
// drag to the nearest step, here 3.65 columns to four that would stand off the
// screen. The window keeps whole columns and moves back onto the screen.
TEST_F(StatusFormWindowManagerTest, ScaledWindowDraggedToTheScreenEdgeStaysOnIt)
{
    constexpr int ScreenWidth = 1366;
    StartSession("1366x768", 1.5);
    if (IsSkipped())
        return;
    ShowWhile(LayoutAt(2, 200, 300, 100), [&](TStatusForm& form) {
        const QRect before = form.frameGeometry();
        const QRect frame = FDesktop->ServerFrame(form);
        FDesktop->Drag(QPoint(frame.right(), frame.center().y()), QPoint(ScreenWidth - 1, frame.center().y()));
        EXPECT_TRUE(WaitProcessingEvents([&] { return form.frameGeometry() != before && FDesktop->Settled(form); }))
            << "the frame stayed as it was, or " << FDesktop->WaitUntilSettled(form).message();
        const QRect after = form.frameGeometry();
        EXPECT_TRUE(WorkArea().contains(after))
            << "frame " << after.x() << "," << after.y() << " " << after.width() << "x" << after.height();
        EXPECT_TRUE(WaitProcessingEvents([&] { return FDesktop->ServerFrame(form).right() <= ScreenWidth - 1; }))
            << "the X server has the frame's right edge at " << FDesktop->ServerFrame(form).right();
        EXPECT_GE(form.ColumnCount(), 3);
        EXPECT_EQ(ColumnsFitting(form.width()), form.ColumnCount());
    });
}

} // namespace
