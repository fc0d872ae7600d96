/*
 * Starts Xvfb and points Qt at it. It then opens the status form on a simulated controller,
 * reached through a serial port. It compares what the X server holds for the window with the
 * form's own rendering, and saves the server's image. The display number comes back from Xvfb
 * through a pipe. The environment must be set before the QApplication is built. The grabbing runs
 * from a zero-delay timer inside the modal loop, and ends that loop with reject().
 */
#include "StatusForm.h"
#include "ZELSimulator.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// The status window with eight columns on a virtual X server, polling a
// simulated controller: what the X server shows is what the window paints.
// The screenshot is kept in the build folder's screenshots/.
namespace {

constexpr int WaitMs = 20000;

// Tries each PATH folder in turn, falling back to /usr/bin:/bin when PATH is unset. The loop also
// runs past the last colon so the final folder is tried, and find's npos is clamped to the end of
// the string. Returns empty when no executable is found.
std::string FindInPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

// A virtual X server on a display it picks itself, stopped with the object.
class TVirtualDisplay {
public:
    // -displayfd makes Xvfb choose a free display and write its number to the given descriptor.
    explicit TVirtualDisplay(const std::string& xvfb)
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return;
        const std::string fd = std::to_string(pipeFds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24", "-nolisten", "tcp",
                              nullptr};
        if (posix_spawn(&FPid, xvfb.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            FPid = -1;
        // The parent's copy of the write end is closed, so that once no process holds it, reading
        // sees end of file instead of waiting out the timeout.
        close(pipeFds[1]);
        FName = ReadDisplayNumber(pipeFds[0]);
        close(pipeFds[0]);
    }
    ~TVirtualDisplay()
    {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
    }
    TVirtualDisplay(const TVirtualDisplay&) = delete;
    TVirtualDisplay& operator=(const TVirtualDisplay&) = delete;

    // ":n", or "" when the server did not come up.
    const std::string& Name() const { return FName; }

private:
    // Collects characters until a newline, end of file, or WaitMs without data. For example, "1\n"
    // gives ":1".
    static std::string ReadDisplayNumber(int fd)
    {
        std::string number;
        pollfd waitFor{fd, POLLIN, 0};
        char c = 0;
        while (poll(&waitFor, 1, WaitMs) > 0 && read(fd, &c, 1) == 1 && c != '\n')
            number += c;
        return number.empty() ? std::string() : ":" + number;
    }

    pid_t FPid = -1;
    std::string FName;
};

// When the sizes differ, every pixel of a counts as differing.
int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

TEST(StatusFormScreenshotTest, EightColumnsOnAnXServerShowWhatTheWindowPaints)
{
    const std::string xvfb = FindInPath("Xvfb");
    if (xvfb.empty())
        GTEST_SKIP() << "Xvfb is not installed";
    TVirtualDisplay display(xvfb);
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    // DISPLAY and the xcb platform must be set before the QApplication below is constructed.
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int argc = 1;
    char name[] = "test_status_screenshot";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    TZELSimulator sim;
    sim.SetTypeText("ZEL-64/N");
    sim.SetSecondText("ZELSIM");
    TComPort port;
    port.SetDevicePath(sim.SlavePath());
    TZELLink link(port);
    ASSERT_EQ(link.OpenLink(), 0);
    TZELFile document;
    document.NewDocument();

    TStatusForm form(nullptr);
    TStatusFormLayout layout;
    const TStatusKind kinds[] = {skInput, skOutput, skMarker, skFlag, skCounter, skTimer, skConstant, skInput};
    for (int i = 0; i < StatusFormSlotCount; ++i)
        layout.Columns[i] = {kinds[i], 0};
    layout.ColumnCount = 8;
    layout.ClientHeight = 420;
    layout.Left = 20;
    layout.Top = 20;
    form.LoadLayout(layout);
    form.Document = &document;
    form.IdentityText1 = "ZEL-64/N        ";
    form.IdentityText2 = "ZELSIM          ";
    int polls = 0;
    // Called on each poll of the form. A nonzero result from the link closes the window.
    form.OnRefresh = [&](TStatusForm&, TStatusBlock& buffer, bool& close) {
        ++polls;
        close = link.ReadStatusBlock(buffer) != 0;
    };

    QImage onScreen;
    QImage painted;
    // Runs once ShowModal's loop is running. After half a second of polling, OnRefresh is cleared
    // and 100 ms pass, so no poll changes the window between the two grabs.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form, WaitMs));
        QTest::qWait(500);
        form.OnRefresh = nullptr;
        QTest::qWait(100);
        onScreen = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        painted = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        form.reject();
    });
    form.ShowModal();
    link.CloseLink();

    QDir().mkpath(QStringLiteral(ZEL_SCREENSHOT_DIR));
    EXPECT_TRUE(onScreen.save(QStringLiteral(ZEL_SCREENSHOT_DIR "/status_window_8_columns.png")));
    EXPECT_GT(polls, 5);
    ASSERT_EQ(form.ColumnCount(), 8);
    EXPECT_EQ(form.Column(7).ComboBox->currentText(), " INPUT");
    // 1325 is the client width of eight columns, and 420 is the height set above.
    EXPECT_EQ(onScreen.size(), QSize(1325, 420));
    EXPECT_EQ(DifferingPixels(onScreen, painted), 0);
}

} // namespace
