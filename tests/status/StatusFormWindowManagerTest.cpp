#include "StatusForm.h"
#include "StatusGeometry.h"
#include "XSession.h"

#include "GuiWait.h"
#include "RowName.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

class StatusFormWindowManagerTest : public testing::Test {
protected:
    // screenSize as Xvfb takes it.
    void StartSession(const std::string& screenSize)
    {
        FSession = std::make_unique<TXSession>(screenSize, true);
        if (!FSession->Usable())
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        ASSERT_TRUE(FSession->Started()) << FSession->Failure();
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        FApplication = std::make_unique<QApplication>(FArgc, FArgv);
        FDocument.NewDocument();
    }

    void TearDown() override
    {
        FApplication.reset();
        FSession.reset();
    }

    // Shows a status window with layout and runs whileShown once the window
    // manager has framed and placed it; returns the layout it closed with.
    TStatusFormLayout ShowWhile(const TStatusFormLayout& layout, const std::function<void(TStatusForm&)>& whileShown)
    {
        TStatusForm form(nullptr);
        form.LoadLayout(layout);
        form.Document = &FDocument;
        QTimer::singleShot(0, &form, [&form, &whileShown] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&form, static_cast<int>(WaitLimit.count())));
            EXPECT_TRUE(WaitProcessingEvents([&form] { return IsFramed(form); }))
                << "the window manager drew no frame";
            Settle();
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

    // Lets the window manager's last configure events arrive.
    static void Settle() { QTest::qWait(300); }

    // Drags with the left mouse button from one screen point to another, as a
    // user drags the window's frame: the window manager starts sizing at the
    // first motion and follows the later ones.
    void Drag(QPoint from, QPoint to) const
    {
        std::vector<std::string> command = {"xdotool"};
        const QPoint halfway = (from + to) / 2;
        for (const QPoint& point : {from, from + QPoint(5, 5), halfway, to}) {
            for (const std::string& word : {std::string("mousemove"), std::to_string(point.x()),
                                            std::to_string(point.y()), std::string("sleep"), std::string("0.2")})
                command.push_back(word);
            if (point == from)
                command.insert(command.end(), {"mousedown", "1"});
        }
        command.insert(command.end(), {"mouseup", "1"});
        ASSERT_EQ(FSession->Run(command), 0) << "xdotool failed";
        Settle();
    }

    static QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    TZELFile FDocument;

private:
    std::unique_ptr<TXSession> FSession;
    int FArgc = 1;
    char FName[32] = "test_status_wm";
    char* FArgv[2] = {FName, nullptr};
    std::unique_ptr<QApplication> FApplication;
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
        Settle();
        EXPECT_EQ(form.ColumnCount(), fitting);
        EXPECT_TRUE(WorkArea().contains(form.frameGeometry())) << "frame off the screen after resizing";
    });
}

} // namespace
