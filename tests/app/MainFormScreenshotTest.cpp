#include "app/DrawTextScreen.h"
#include "document/DefaultProgram.h"
#include "document/Settings.h"
#include "screen/MainScreen.h"
#include "tests/common/TestFiles.h"
#include "tests/common/WaitUntil.h"
#include "tests/common/XSession.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <vector>

// The real program on a virtual X server: its window must be the rendered
// screen below the menu bar, pixel for pixel. The last screenshot is kept in
// the build folder's screenshots/.
namespace {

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
        // A copy of the program, so that its settings file lies in the test's folder.
        FProgram = FInstallation.Path("zel10prog");
        std::filesystem::copy_file(ZEL10PROG_EXECUTABLE, FProgram);
        QDir().mkpath(QStringLiteral(ZEL_SCREENSHOT_DIR));
    }

    // Starts the virtual X server; the test is skipped when it is not
    // installed and fails when it does not come up.
    void StartSession(const std::string& size, bool withWindowManager)
    {
        FSession = std::make_unique<TXSession>(size, withWindowManager);
        if (!FSession->Usable())
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        ASSERT_TRUE(FSession->Started()) << FSession->Failure();
        ASSERT_FALSE(FindInPath("xwininfo").empty()) << "xwininfo (x11-utils) is missing";
        ASSERT_FALSE(FindInPath("import").empty()) << "import (imagemagick) is missing";
    }

    // Starts the program on the session's display; extra holds more
    // environment variables.
    void StartProgram(QProcess& program, const QStringList& extra = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        for (const QString& variable : extra)
            environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QString::fromStdString(FProgram), {});
        ASSERT_TRUE(program.waitForStarted(static_cast<int>(WaitLimit.count())));
    }

    // The X window id of the main window, or "" when none appeared in time.
    std::string WaitForWindow() const
    {
        const std::regex id("Window id: (0x[0-9a-f]+)");
        std::smatch match;
        std::string info;
        WaitUntil([&] {
            info = FSession->Output({"xwininfo", "-name", "ZEL10PROG"});
            return std::regex_search(info, match, id);
        });
        return match.empty() ? std::string() : match[1].str();
    }

    QImage Screenshot(const std::string& window, const QString& file) const
    {
        FSession->Run({"import", "-window", window, "png:" + file.toStdString()});
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    TTempFolder FInstallation;
    std::string FProgram;
    std::unique_ptr<TXSession> FSession;
};

TEST_F(MainWindowScreenshotTest, ClientAreaIsTheRenderedScreenBelowTheMenu)
{
    StartSession("1280x1024", false);
    if (IsSkipped() || HasFatalFailure())
        return;
    QProcess program;
    StartProgram(program);
    const std::string window = WaitForWindow();
    ASSERT_FALSE(window.empty()) << "no window named ZEL10PROG";
    const QImage expected = ExpectedScreen(FInstallation.Path() + "/", TTextScreenData().FontSize(), 1.0);
    const QString file = QStringLiteral(ZEL_SCREENSHOT_DIR "/zel10prog-main-window.png");

    // The first frames may come before the screen is painted.
    QImage shot;
    QImage client;
    WaitUntil([&] {
        shot = Screenshot(window, file);
        if (shot.height() > expected.height())
            client = shot.copy(0, shot.height() - expected.height(), shot.width(), expected.height());
        return client.size() == expected.size() && DifferingPixels(client, expected) == 0;
    });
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
QRect FramedGeometry(const TXSession& session, const std::string& window, QRect* client)
{
    const QString info = QString::fromStdString(session.Output({"xwininfo", "-id", window}));
    const auto value = [&](const char* label) {
        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(label))).match(info).captured(1).toInt();
    };
    *client = QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
    const QStringList extents = QString::fromStdString(session.Output({"xprop", "-id", window, "_NET_FRAME_EXTENTS"}))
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
    const QSize screenSize(1366, 768);
    const qreal ratio = 1.5;
    StartSession("1366x768", true);
    if (IsSkipped() || HasFatalFailure())
        return;
    QProcess program;
    StartProgram(program, {QStringLiteral("QT_SCALE_FACTOR=1.5")});
    const std::string window = WaitForWindow();
    ASSERT_FALSE(window.empty()) << "no window named ZEL10PROG";

    const int32_t standard = TTextScreenData().FontSize();
    std::vector<QImage> smaller;
    for (int32_t points = 1; points < standard; ++points)
        smaller.push_back(ExpectedScreen(FInstallation.Path() + "/", points, ratio));
    const QString file = QStringLiteral(ZEL_SCREENSHOT_DIR "/zel10prog-scaled-laptop.png");
    QRect frame;
    QRect client;
    int32_t shown = 0;
    WaitUntil([&] {
        frame = FramedGeometry(*FSession, window, &client);
        const QImage shot = Screenshot("root", file);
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
