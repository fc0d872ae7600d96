/*
 * Runs a Qt application on a virtual X server with openbox at a chosen scale, and compares what
 * the X server reports of a window with Qt's own rectangle. The constructor sets the platform and
 * scale variables after TXSession has set DISPLAY and before building QApplication, which reads
 * them when it is built. Geometry and frame come from xwininfo and xprop text, and Drag sends one
 * xdotool command line.
 */
#include "tests/common/WindowManagerDesktop.h"

#include "tests/common/GuiWait.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <vector>

TWindowManagerDesktop::TWindowManagerDesktop(const std::string& screenSize, double scale)
    : FSession(screenSize, true), FScale(scale)
{
    // When the server or openbox did not come up, no application is made and Started() stays
    // false.
    if (!FSession.Started())
        return;
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Scale 1 unsets the variable, so a value left by an earlier object does not apply.
    if (scale == 1.0)
        unsetenv("QT_SCALE_FACTOR");
    else
        setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
    FApplication = std::make_unique<QApplication>(FArgc, FArgv);
}

TWindowManagerDesktop::~TWindowManagerDesktop()
{
    // The application goes first, while the session it is connected to still runs.
    FApplication.reset();
    unsetenv("QT_SCALE_FACTOR");
}

QPoint TWindowManagerDesktop::ToDevice(QPoint point) const
{
    // Rounds each coordinate to the nearest pixel: at scale 1.25, (100, 7) gives (125, 9).
    return {static_cast<int>(std::lround(point.x() * FScale)), static_cast<int>(std::lround(point.y() * FScale))};
}

QRect TWindowManagerDesktop::ServerGeometry(const QWidget& window) const
{
    const std::string info = FSession.Output({"xwininfo", "-id", std::to_string(window.winId())});
    const auto value = [&info](const std::string& label) {
        std::smatch match;
        // Takes the signed integer after the label and its colon; a missing label, as in empty
        // output from a failed xwininfo, gives -1.
        return std::regex_search(info, match, std::regex(label + R"(:\s+(-?\d+))")) ? std::stoi(match[1]) : -1;
    };
    return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")};
}

QRect TWindowManagerDesktop::ServerFrame(const QWidget& window) const
{
    // The property lists left, right, top and bottom after the '=', so the comma split gives four
    // parts once the window manager has set it.
    const QStringList extents =
        QString::fromStdString(FSession.Output({"xprop", "-id", std::to_string(window.winId()), "_NET_FRAME_EXTENTS"}))
            .section(QLatin1Char('='), 1)
            .split(QLatin1Char(','));
    // An unframed window has no extents and gets an empty rectangle.
    if (extents.size() != 4)
        return {};
    // Client 100,120 400x300 with extents 1, 1, 21, 4 gives the frame 99,99 402x325.
    return ServerGeometry(window).adjusted(-extents[0].toInt(), -extents[2].toInt(), extents[1].toInt(),
                                           extents[3].toInt());
}

bool TWindowManagerDesktop::Settled(const QWidget& window) const
{
    const QRect server = ServerGeometry(window);
    const QRect client = window.geometry();
    // The tolerances absorb the rounding of each scaled coordinate.
    return std::abs(server.width() - ToDevice({client.width(), 0}).x()) <= 1 &&
           std::abs(server.height() - ToDevice({0, client.height()}).y()) <= 1 &&
           (server.topLeft() - ToDevice(client.topLeft())).manhattanLength() <= 2;
}

testing::AssertionResult TWindowManagerDesktop::WaitUntilSettled(const QWidget& window) const
{
    if (WaitProcessingEvents([&] { return Settled(window); }))
        return testing::AssertionSuccess();
    const QRect server = ServerGeometry(window);
    const QRect client = window.geometry();
    return testing::AssertionFailure() << "the X server has " << server.x() << "," << server.y() << " "
                                       << server.width() << "x" << server.height() << ", the window " << client.x()
                                       << "," << client.y() << " " << client.width() << "x" << client.height();
}

// xdotool's pauses pace the motions as a hand would; they synchronise nothing.
void TWindowManagerDesktop::Drag(QPoint from, QPoint to) const
{
    std::vector<std::string> command = {"xdotool"};
    const QPoint halfway = (from + to) / 2;
    // The 5-pixel step just after the press is the first motion, which starts sizing.
    for (const QPoint& point : {from, from + QPoint(5, 5), halfway, to}) {
        for (const std::string& word : {std::string("mousemove"), std::to_string(point.x()), std::to_string(point.y()),
                                        std::string("sleep"), std::string("0.2")})
            command.push_back(word);
        if (point == from)
            command.insert(command.end(), {"mousedown", "1"});
    }
    command.insert(command.end(), {"mouseup", "1"});
    // A missing xdotool (-1) or a failing one is reported without stopping the test.
    EXPECT_EQ(FSession.Run(command), 0) << "xdotool failed";
}
