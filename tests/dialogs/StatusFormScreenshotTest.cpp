/*
 * Builds its own QApplication on the xcb platform, so the virtual display must be started first.
 * The window's refresh handler reads each status block from the simulator over a TZELLink and
 * closes the window when a read fails. The checks run from a zero-delay timer that fires once the
 * modal loop is running.
 */
#include "dialogs/StatusForm.h"
#include "tests/common/GuiWait.h"
#include "tests/common/XSession.h"
#include "tools/zelsim/ZELSimulator.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// The status window with eight columns on a virtual X server, polling a
// simulated controller: what the X server shows is what the window paints.
// The screenshot is kept in the build folder's screenshots/.
namespace {

int DifferingPixels(const QImage& a, const QImage& b)
{
    // Images of different size count as wholly different, by the first image's pixel count.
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
    TXSession display("1600x900", false);
    // Without Xvfb the test is skipped rather than failed, but a display that is usable and did
    // not start fails it.
    if (!display.Usable())
        GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(display.Started()) << display.Failure();
    // Set before the QApplication is built, because the platform plugin is chosen when it is
    // created.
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
    ASSERT_EQ(link.OpenLink(), ZELResult::Ok);
    TZELFile document;
    document.NewDocument();

    TStatusForm form(nullptr);
    TStatusFormLayout layout;
    const TStatusKind kinds[] = {skInput, skOutput, skMarker, skFlag, skCounter, skTimer, skConstant, skInput};
    // Each slot gets the kind at its index with top row 0, so the last column repeats Input.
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
    form.OnRefresh = [&](TStatusForm&, TStatusBlock& buffer, bool& close) {
        ++polls;
        // Any result other than Ok asks the form to close, which ends the modal call.
        close = link.ReadStatusBlock(buffer) != ZELResult::Ok;
    };

    QImage onScreen;
    QImage painted;
    bool polled = false;
    bool shown = false;
    // Runs once the modal loop in ShowModal is under way, because ShowModal does not return until
    // the form is rejected.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form, static_cast<int>(WaitLimit.count())));
        polled = WaitProcessingEvents([&polls] { return polls > 5; });
        // With no handler left, no further status is read from the link while the images are
        // compared.
        form.OnRefresh = nullptr;
        // The last frame reaches the X server some time after it was painted.
        shown = WaitProcessingEvents([&] {
            onScreen = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            painted = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
            return onScreen == painted;
        });
        form.reject();
    });
    form.ShowModal();
    link.CloseLink();

    QDir().mkpath(QStringLiteral(ZEL_SCREENSHOT_DIR));
    EXPECT_TRUE(onScreen.save(QStringLiteral(ZEL_SCREENSHOT_DIR "/status_window_8_columns.png")));
    EXPECT_TRUE(polled) << "the window polled " << polls << " times";
    ASSERT_EQ(form.ColumnCount(), 8);
    EXPECT_EQ(form.Column(7).ComboBox->currentText(), " INPUT");
    // Eight columns at a pitch of 165, starting from 335 for two columns, give 335 + 6 × 165 =
    // 1325 wide. The height is the layout's client height of 420.
    EXPECT_EQ(onScreen.size(), QSize(1325, 420));
    EXPECT_TRUE(shown) << DifferingPixels(onScreen, painted) << " pixels differ";
}

} // namespace
