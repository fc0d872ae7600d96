/*
 * Shows the verify result dialog modally on a virtual 1366 × 768 desktop scaled by 1.5 under a
 * running window manager, and checks it from inside its own event loop. Regions 2 and 8 are each
 * marked and given the same two items. A zero-delay timer queued before exec() runs once the modal
 * loop is spinning. It waits for exposure, a drawn frame and a settled window, checks that the
 * frame lies on screen, and saves a screenshot. It then drags the frame's bottom-right corner
 * twice and finally rejects the dialog so that exec() returns.
 */
#include "dialogs/VerifyResultsForm.h"
#include "tests/common/DialogFit.h"
#include "tests/common/GuiWait.h"
#include "tests/common/WindowManagerDesktop.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

// VERIFY's result dialog with the differing items under openbox on a laptop
// screen of 1366 x 768 scaled to 150 %, as a user sees it. A screenshot of
// the screen is kept in the build folder's screenshots/.
namespace {

constexpr int ScreenWidth = 1366;
constexpr int ScreenHeight = 768;

TEST(VerifyResultsFormWindowManagerTest, ScaledDialogFitsTheScreenAndItsItemsFollowADraggedFrame)
{
    // Usable decides whether to skip for lack of tools; only after that is a failed start a real
    // failure, reported with its reason.
    TWindowManagerDesktop desktop("1366x768", 1.5);
    if (!desktop.Usable())
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    ASSERT_TRUE(desktop.Started()) << desktop.Failure();

    TVerifyResultsForm form;
    for (const int region : {2, 8}) {
        form.SetRegionResult(region, true);
        form.SetRegionItems(region, {{"Konstante K05", "00000", "01234"}, {"Konstante K06", "00001", "00002"}});
    }
    QTimer::singleShot(0, &form, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form, static_cast<int>(WaitLimit.count())));
        EXPECT_TRUE(WaitProcessingEvents([&] { return !desktop.ServerFrame(form).isEmpty(); }))
            << "the window manager drew no frame";
        EXPECT_TRUE(desktop.WaitUntilSettled(form));
        const QRect frame = desktop.ServerFrame(form);
        EXPECT_TRUE(QRect(0, 0, ScreenWidth, ScreenHeight).contains(frame))
            << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        const auto* items = form.findChild<QTreeWidget*>(QStringLiteral("ItemsListView"));
        EXPECT_EQ(items->topLevelItemCount(), 2);
        EXPECT_TRUE(ControlsFit(form));
        QDir().mkpath(QStringLiteral(ZEL_SCREENSHOT_DIR));
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(
            QStringLiteral(ZEL_SCREENSHOT_DIR "/verify_dialog_150_percent.png")));

        // Narrower and lower by the corner, then wider and higher again: the
        // items' list follows the dialog both ways.
        for (const QPoint offset : {QPoint(-150, -90), QPoint(120, 60)}) {
            const QSize dialogBefore = form.size();
            const QSize itemsBefore = items->size();
            const QRect start = desktop.ServerFrame(form);
            // The corner moves by the offset in screen pixels, so the first drag shrinks both ways
            // and the second grows from the size the first one left.
            desktop.Drag(start.bottomRight(), start.bottomRight() + offset);
            EXPECT_TRUE(WaitProcessingEvents([&] { return form.size() != dialogBefore && desktop.Settled(form); }))
                << "the dialog kept its size, or " << desktop.WaitUntilSettled(form).message();
            // QSize subtraction gives the change per axis, so the list must take exactly the
            // dialog's change: a dialog 40 pixels narrower means a list 40 pixels narrower.
            EXPECT_EQ(items->size() - itemsBefore, form.size() - dialogBefore);
            EXPECT_EQ(offset.x() < 0, form.width() < dialogBefore.width());
            EXPECT_TRUE(ControlsFit(form)) << "dialog " << form.width() << "x" << form.height();
        }
        // Without this the modal exec() below would never return.
        form.reject();
    });
    form.exec();
}

} // namespace
