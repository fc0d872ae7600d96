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

// The real program on a virtual X server: its window must be the rendered
// screen below the menu bar, pixel for pixel. The last screenshot is kept in
// the build folder's screenshots/.
namespace {

using VirtualDisplay::RunTool;
using VirtualDisplay::WaitMs;

// What the program shows right after start in installation folder.
QImage ExpectedScreen(const std::string& installation)
{
    TSettingsList defaults;
    ApplyDefaultSettings(defaults);
    TZELFile document;
    BuildDefaultProgram(document, defaults, PortNumberFromSettings(defaults), ReadPcClock());
    TDrawTextScreen screen;
    DrawScreenFrame(screen.Data());
    WriteScreenValues(screen.Data(), ScreenValuesOf(document, installation + "FILENAME.ZEL", false));
    return screen.Render(1.0).convertToFormat(QImage::Format_RGB32);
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
    const QImage expected = ExpectedScreen(FInstallation.Path() + "/");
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

} // namespace
