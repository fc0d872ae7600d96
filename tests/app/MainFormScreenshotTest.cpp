#include "DefaultProgram.h"
#include "DrawTextScreen.h"
#include "MainScreen.h"
#include "Settings.h"
#include "TestFiles.h"
#include "VirtualDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

// The real program on a virtual X server: its window must be the rendered
// screen below the menu bar, pixel for pixel. The last screenshot is kept in
// the build folder's screenshots/.
namespace {

using VirtualDisplay::RunTool;
using VirtualDisplay::WaitMs;

// What the program shows right after start in installation folder, drawn
// with the font at points at the pixel ratio.
QImage ExpectedScreen(const std::string& installation, int32_t points, qreal ratio)
{
    TSettingsList defaults;
    ApplyDefaultSettings(defaults);
    TZELFile document;
    BuildDefaultProgram(document, defaults, PortNumberFromSettings(defaults), ReadPcClock());
    TDrawTextScreen screen;
    screen.Data().SetFontSize(points);
    DrawScreenFrame(screen.Data());
    WriteScreenValues(screen.Data(), ScreenValuesOf(document, installation + "FILENAME.ZEL", false));
    return screen.Render(ratio).convertToFormat(QImage::Format_RGB32);
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

class MainWindowScreenshotTest : public testing::Test {
protected:
    void SetUp() override
    {
        FXvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (FXvfb.isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        FXwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
        FImport = QStandardPaths::findExecutable(QStringLiteral("import"));
        ASSERT_FALSE(FXwininfo.isEmpty()) << "xwininfo (x11-utils) is missing";
        ASSERT_FALSE(FImport.isEmpty()) << "import (imagemagick) is missing";
        // A copy of the program, so that its settings file lies in the test's folder.
        FProgram = FInstallation.Path("zel10prog");
        std::filesystem::copy_file(ZEL10PROG_EXECUTABLE, FProgram);
        QDir().mkpath(QStringLiteral(ZEL_SCREENSHOT_DIR));
    }

    // The X window id of the main window, or "" when none appeared in time.
    QString WaitForWindow(const QString& display)
    {
        const QRegularExpression id(QStringLiteral("Window id: (0x[0-9a-f]+)"));
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < WaitMs) {
            const auto match = id.match(RunTool(FXwininfo, {"-display", display, "-name", "ZEL10PROG"}));
            if (match.hasMatch())
                return match.captured(1);
            QThread::msleep(100);
        }
        return {};
    }

    QImage Screenshot(const QString& display, const QString& window, const QString& file)
    {
        RunTool(FImport, {"-display", display, "-window", window, QStringLiteral("png:") + file});
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    TTempFolder FInstallation;
    QString FXvfb, FXwininfo, FImport;
    std::string FProgram;
};

TEST_F(MainWindowScreenshotTest, ClientAreaIsTheRenderedScreenBelowTheMenu)
{
    TVirtualDisplay display(FXvfb, QStringLiteral("1280x1024"));
    ASSERT_FALSE(display.Name().isEmpty()) << "Xvfb did not start";
    QProcess program;
    program.setProcessEnvironment(display.Environment());
    program.start(QString::fromStdString(FProgram), {});
    ASSERT_TRUE(program.waitForStarted(WaitMs));

    const QString window = WaitForWindow(display.Name());
    ASSERT_FALSE(window.isEmpty()) << "no window named ZEL10PROG";
    const QImage expected = ExpectedScreen(FInstallation.Path() + "/", TTextScreenData().FontSize(), 1.0);
    const QString file = QStringLiteral(ZEL_SCREENSHOT_DIR "/zel10prog-main-window.png");

    // The first frames may come before the screen is painted.
    QImage shot;
    QImage client;
    QElapsedTimer waited;
    waited.start();
    do {
        shot = Screenshot(display.Name(), window, file);
        if (shot.height() > expected.height())
            client = shot.copy(0, shot.height() - expected.height(), shot.width(), expected.height());
        if (client.size() == expected.size() && DifferingPixels(client, expected) == 0)
            break;
        QThread::msleep(200);
    } while (waited.elapsed() < WaitMs);
    program.terminate();
    program.waitForFinished(5000);

    ASSERT_EQ(shot.width(), expected.width()) << "screenshot " << file.toStdString();
    ASSERT_GT(shot.height(), expected.height()) << "no menu bar above the screen";
    // Silver on navy with white values, exactly as rendered; the row above is the menu's.
    EXPECT_EQ(DifferingPixels(client, expected), 0) << "screenshot " << file.toStdString();
    const int menuRow = shot.height() - expected.height() - 1;
    const QRgb navy = qRgb(0, 0, 128);
    int navyInMenu = 0;
    for (int x = 0; x < shot.width(); ++x)
        navyInMenu += shot.pixel(x, menuRow) == navy;
    EXPECT_EQ(navyInMenu, 0);
}

// A window's outer edges in the root window, from xwininfo and the frame
// extents the window manager announces.
QRect FramedGeometry(const TVirtualDisplay& display, const QString& window, QRect* client)
{
    const QString info = display.Tool(QStringLiteral("xwininfo"), {"-id", window});
    const auto value = [&](const char* label) {
        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(label))).match(info).captured(1).toInt();
    };
    *client = QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
    const QStringList extents = display.Tool(QStringLiteral("xprop"), {"-id", window, "_NET_FRAME_EXTENTS"})
                                    .section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (extents.size() != 4)
        return {};
    return client->adjusted(-extents[0].toInt(), -extents[2].toInt(), extents[1].toInt(), extents[3].toInt());
}

// A laptop screen of 1366 x 768 pixels scaled to 150 %, with a window manager:
// the screen at its standard size does not fit, so the window shrinks its font
// until the window with its frame lies on the screen. The client area is the
// screen drawn with that smaller font, pixel for pixel, not a scaled picture.
TEST_F(MainWindowScreenshotTest, ScaledSmallScreenShowsTheWholeWindowDrawnWithASmallerFont)
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        GTEST_SKIP() << "openbox is not installed";
    const QSize screenSize(1366, 768);
    const qreal ratio = 1.5;
    TVirtualDisplay display(FXvfb, QStringLiteral("1366x768"), openbox);
    ASSERT_FALSE(display.Name().isEmpty()) << "Xvfb with openbox did not start";
    QProcess program;
    QProcessEnvironment environment = display.Environment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
    program.setProcessEnvironment(environment);
    program.start(QString::fromStdString(FProgram), {});
    ASSERT_TRUE(program.waitForStarted(WaitMs));
    const QString window = WaitForWindow(display.Name());
    ASSERT_FALSE(window.isEmpty()) << "no window named ZEL10PROG";

    const int32_t standard = TTextScreenData().FontSize();
    std::vector<QImage> smaller;
    for (int32_t points = 1; points < standard; ++points)
        smaller.push_back(ExpectedScreen(FInstallation.Path() + "/", points, ratio));
    const QString file = QStringLiteral(ZEL_SCREENSHOT_DIR "/zel10prog-scaled-laptop.png");
    QRect frame;
    QRect client;
    int32_t shown = 0;
    VirtualDisplay::WaitFor([&] {
        frame = FramedGeometry(display, window, &client);
        const QImage shot = Screenshot(display.Name(), QStringLiteral("root"), file);
        for (int32_t points = 1; points < standard; ++points) {
            const QImage& expected = smaller[static_cast<std::size_t>(points - 1)];
            const QRect area(client.left(), client.bottom() + 1 - expected.height(), expected.width(), expected.height());
            if (client.width() == expected.width() && shot.copy(area).size() == expected.size() &&
                DifferingPixels(shot.copy(area), expected) == 0)
                shown = points;
        }
        return shown != 0 && QRect(QPoint(), screenSize).contains(frame);
    });
    program.terminate();
    program.waitForFinished(5000);

    EXPECT_TRUE(QRect(QPoint(), screenSize).contains(frame))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_NE(shown, 0) << "the client area is no screen drawn with a smaller font; screenshot " << file.toStdString();
}

} // namespace
