/*
 * Checks, under a real window manager, that the main window's file and port dialogs show their
 * texts whole, as a user would see them. Each test prepares files in the temporary folder and
 * registers an AnswerModal callback. It then calls the main form command that opens the dialog.
 * The callback waits for the dialog, measures it, keeps a screenshot and closes it with Escape.
 * The fixture shows the main window first, and skips every test when WindowManagerSkipReason gives
 * a reason.
 */
#include "tests/app/FileDialogList.h"
#include "tests/app/MainFormFixture.h"
#include "tests/common/DialogFit.h"
#include "tests/common/GuiWait.h"
#include "tests/common/WindowManagerTestMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <filesystem>

// The main window's dialogs on a laptop screen at 150 % under a window
// manager, as a user sees them: nothing cut. Screenshots of them are kept in
// the build folder's screenshots/.
namespace {

class MainFormWindowManagerTest : public MainFormTest {
protected:
    // The skip check comes first, so no window is shown when the test will not run. Waiting for
    // exposure fails the setup after WaitLimit instead of letting a test run against an unmapped
    // window.
    void SetUp() override
    {
        if (!WindowManagerSkipReason().empty())
            GTEST_SKIP() << WindowManagerSkipReason();
        Form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form(), static_cast<int>(WaitLimit.count())));
    }

    // The whole screen as it is now, into the screenshots folder (without
    // ImageMagick's import there is none, which is no failure).
    static void KeepScreenshot(const QString& name)
    {
        // Pending events are handled first, so the latest painting reaches the screen before it is
        // captured.
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral(ZEL_SCREENSHOT_DIR));
        // The result of QProcess::execute is ignored, so a missing import tool only means no
        // screenshot. The name is appended to the folder path unchanged.
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"),
                           QStringLiteral(ZEL_SCREENSHOT_DIR "/") + name});
    }
};

TEST_F(MainFormWindowManagerTest, FileDialogColumnsShowTheirWholeTexts)
{
    // A folder and a 9000-byte file give the dialog one row of each kind, so columns that hold
    // sizes and types carry text too.
    std::filesystem::create_directory(InTemp("Programme"));
    QFile file(QString::fromStdString(InTemp("ANLAGE.ZEL")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(9000, '\x01'));
    file.close();
    AnswerModal([](QWidget* window) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window, static_cast<int>(WaitLimit.count())));
        QTreeView* list = FileList(window);
        // The rows may not be listed yet when the dialog is exposed, so the test polls until both
        // are there before it measures the columns.
        EXPECT_TRUE(WaitProcessingEvents([list] {
            return !ListedRow(list, QStringLiteral("ANLAGE.ZEL")).isEmpty() &&
                   !ListedRow(list, QStringLiteral("Programme")).isEmpty();
        }));
        EXPECT_TRUE(ColumnsFitTheirTexts(*list));
        KeepScreenshot(QStringLiteral("zel10prog-read-dialog.png"));
        PressKey(Qt::Key_Escape)(window);
    });

    // Opens the read dialog; the callback registered above inspects it and closes it.
    Form().ReadProgram();
}

// Network ports are named by their address, which the list shows whole.
TEST_F(MainFormWindowManagerTest, PortListShowsNetworkAddressesWhole)
{
    // For i = 0 the link ports/COM1 points to the socket address, and for i = 1 ports/COM2 points
    // to the rfc2217 address. The list must show each address in full.
    const std::vector<std::string> addresses = {"socket://127.0.0.1:20001", "rfc2217://127.0.0.1:40001"};
    std::filesystem::create_directory(InTemp("ports"));
    for (std::size_t i = 0; i < addresses.size(); ++i)
        std::filesystem::create_symlink(addresses[i], InTemp("ports/COM" + std::to_string(i + 1)));
    Form().Port().SetPortNumber(1);
    AnswerModal([&addresses](QWidget* window) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window, static_cast<int>(WaitLimit.count())));
        KeepScreenshot(QStringLiteral("zel10prog-rs232-mode.png"));
        auto* ports = window->findChild<QComboBox*>(QStringLiteral("ComPortComboBox"));
        ports->showPopup();
        QAbstractItemView* list = ports->view();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list->window(), static_cast<int>(WaitLimit.count())));
        // A cell is wide enough when it holds the text's advance plus, on each side, the focus
        // frame margin and one pixel. With a margin metric of 2, a 150-pixel text needs a
        // 156-pixel cell.
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        for (int row = 0; row < static_cast<int>(addresses.size()); ++row) {
            // Column 1 holds the device, whose display text and tooltip must both equal the
            // address.
            const QModelIndex device = list->model()->index(row, 1);
            const QString text = device.data().toString();
            EXPECT_EQ(text.toStdString(), addresses[static_cast<std::size_t>(row)]);
            EXPECT_EQ(device.data(Qt::ToolTipRole).toString(), text);
            EXPECT_GE(list->visualRect(device).width(), list->fontMetrics().horizontalAdvance(text) + 2 * margin)
                << text.toStdString() << " is cut";
        }
        // The popup's whole frame, borders included, must lie inside the screen's available area,
        // so no entry is pushed off screen.
        EXPECT_TRUE(list->screen()->availableGeometry().contains(list->window()->frameGeometry()));
        KeepScreenshot(QStringLiteral("zel10prog-rs232-mode-list.png"));
        ports->hidePopup();
        PressKey(Qt::Key_Escape)(window);
    });

    Form().SelectPort();

    // After Escape the port number set before the dialog must be unchanged.
    EXPECT_EQ(Form().Port().PortNumber(), 1);
}

} // namespace
