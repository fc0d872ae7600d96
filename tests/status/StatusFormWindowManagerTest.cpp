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

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <regex>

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
    // screenSize as Xvfb takes it; scale as QT_SCALE_FACTOR takes it.
    void StartSession(const std::string& screenSize, double scale = 1.0)
    {
        FSession = std::make_unique<TXSession>(screenSize, true);
        if (!FSession->Usable())
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        ASSERT_TRUE(FSession->Started()) << FSession->Failure();
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        FScale = scale;
        if (scale == 1.0)
            unsetenv("QT_SCALE_FACTOR");
        else
            setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
        FApplication = std::make_unique<QApplication>(FArgc, FArgv);
        FDocument.NewDocument();
    }

    void TearDown() override
    {
        FApplication.reset();
        FSession.reset();
        unsetenv("QT_SCALE_FACTOR");
    }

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
        QTimer::singleShot(0, &form, [this, &form, &whileShown] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&form, static_cast<int>(WaitLimit.count())));
            EXPECT_TRUE(WaitProcessingEvents([&form] { return IsFramed(form); }))
                << "the window manager drew no frame";
            EXPECT_TRUE(WaitUntilSettled(form));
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

    // Drags with the left mouse button from one screen point to another, as a
    // user drags the window's frame: the window manager starts sizing at the
    // first motion and follows the later ones.
    void Drag(QPoint from, QPoint to) const { DragOnScreen(ToDevice(from), ToDevice(to)); }

    // The same in the screen's pixels.
    void DragOnScreen(QPoint from, QPoint to) const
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
    }

    static QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // A point of the window system's pixels, from one of the toolkit's.
    QPoint ToDevice(QPoint point) const
    {
        return {static_cast<int>(std::lround(point.x() * FScale)), static_cast<int>(std::lround(point.y() * FScale))};
    }

    // The window's client rectangle as the X server has it, in its pixels.
    QRect ServerGeometry(const QWidget& window) const
    {
        const std::string info = FSession->Output({"xwininfo", "-id", std::to_string(window.winId())});
        const auto value = [&info](const std::string& label) {
            std::smatch match;
            return std::regex_search(info, match, std::regex(label + R"(:\s+(-?\d+))")) ? std::stoi(match[1]) : -1;
        };
        return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")};
    }

    // Whether the window manager has answered every request: the X server and
    // the toolkit then agree on the window's rectangle, but for rounding.
    bool Settled(const QWidget& window) const
    {
        const QRect server = ServerGeometry(window);
        const QRect client = window.geometry();
        return std::abs(server.width() - ToDevice({client.width(), 0}).x()) <= 1 &&
               std::abs(server.height() - ToDevice({0, client.height()}).y()) <= 1 &&
               (server.topLeft() - ToDevice(client.topLeft())).manhattanLength() <= 2;
    }

    // The window's frame as the X server has it, in its pixels.
    QRect ServerFrame(const QWidget& window) const
    {
        const QStringList extents =
            QString::fromStdString(FSession->Output({"xprop", "-id", std::to_string(window.winId()), "_NET_FRAME_EXTENTS"}))
                .section(QLatin1Char('='), 1)
                .split(QLatin1Char(','));
        if (extents.size() != 4)
            return {};
        return ServerGeometry(window).adjusted(-extents[0].toInt(), -extents[2].toInt(), extents[1].toInt(),
                                               extents[3].toInt());
    }

    testing::AssertionResult WaitUntilSettled(const QWidget& window) const
    {
        if (WaitProcessingEvents([&] { return Settled(window); }))
            return testing::AssertionSuccess();
        const QRect server = ServerGeometry(window);
        const QRect client = window.geometry();
        return testing::AssertionFailure()
               << "the X server has " << server.x() << "," << server.y() << " " << server.width() << "x"
               << server.height() << ", the window " << client.x() << "," << client.y() << " " << client.width()
               << "x" << client.height();
    }

    TZELFile FDocument;
    double FScale = 1.0;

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
        EXPECT_TRUE(WaitUntilSettled(form));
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
        EXPECT_TRUE(WaitUntilSettled(form));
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
        const QRect frame = ServerFrame(form);
        DragOnScreen(QPoint(frame.right(), frame.center().y()), QPoint(ScreenWidth - 1, frame.center().y()));
        EXPECT_TRUE(WaitProcessingEvents([&] { return form.frameGeometry() != before && Settled(form); }))
            << "the frame stayed as it was, or " << WaitUntilSettled(form).message();
        const QRect after = form.frameGeometry();
        EXPECT_TRUE(WorkArea().contains(after))
            << "frame " << after.x() << "," << after.y() << " " << after.width() << "x" << after.height();
        EXPECT_TRUE(WaitProcessingEvents([&] { return ServerFrame(form).right() <= ScreenWidth - 1; }))
            << "the X server has the frame's right edge at " << ServerFrame(form).right();
        EXPECT_GE(form.ColumnCount(), 3);
        EXPECT_EQ(ColumnsFitting(form.width()), form.ColumnCount());
    });
}

} // namespace
