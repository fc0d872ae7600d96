/*
 * Drives the real main window over a network link. Its COM port is linked to ser2net, which
 * forwards to a simulated controller; this runs once for each ser2net mode. SetUp gives the
 * simulator the form's own program image and program number. Dumping should then write exactly
 * that image, and the status window should keep polling through the server.
 */
#include "app/MainForm.h"
#include "commands/ControllerCommands.h"
#include "dialogs/StatusForm.h"
#include "tests/common/DocumentFields.h"
#include "tests/common/LinkTimeouts.h"
#include "tests/common/ModalAnswer.h"
#include "tests/common/RowName.h"
#include "tests/common/Ser2NetModes.h"
#include "tests/common/SimInstallation.h"
#include "tools/zelsim/ZELSimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The real main window whose COM port is linked to ser2net in front of a
// simulated controller, as a technician links a device server.
class MainFormNetworkTest : public testing::TestWithParam<TSer2NetModeRow> {
protected:
    void SetUp() override
    {
        // Without ser2net the link cannot be built, so the test is skipped.
        if (!TSer2Net::Installed())
            GTEST_SKIP() << TSer2Net::MissingText;
        Sim.SetTypeText("ZEL-32/N");
        // The simulator starts with the form's own image and program number, so both sides agree
        // before anything is sent.
        Sim.SetImage(ImageOf(Form.Document()));
        Sim.SetProgramNumber(Form.Document().GetProgramNumber());
        Server = std::make_unique<TSer2Net>(Sim.SlavePath(), GetParam().Mode);
        Installation.LinkPort(Form.Port().PortNumber(), Server->Name());
        Form.Link().SetTimeouts(GenerousTimeouts()); // a starved ser2net must not miss the handshake
    }
    void TearDown() override { EXPECT_EQ(TakeUnusedAnswers(), 0) << "an answered window did not appear"; }

    // Counts the status requests the simulator has received across all its transactions.
    std::size_t StatusRequests() const
    {
        std::size_t count = 0;
        for (const TSimTransaction& transaction : Sim.Transactions())
            count += transaction.Request == ZELByte::StatusRequest ? 1 : 0;
        return count;
    }

    TSimInstallation Installation;
    TZELSimulator Sim;
    std::unique_ptr<TSer2Net> Server;
    TMainForm Form;
};

TEST_P(MainFormNetworkTest, DumpWritesTheProgramThroughTheServer)
{
    TSeenWindow success;
    // Yes confirms the dump, and OK closes the success message whose text is kept.
    AnswerModal(ClickButton(QStringLiteral("&Ja")));
    AnswerModal(Remember(success, ClickButton(QStringLiteral("OK"))));

    Form.DumpProgram();

    // The expected success text uses carriage returns as line breaks, while the window shows
    // newlines.
    EXPECT_EQ(success.Text, QString::fromStdString(DumpSuccessText).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    ASSERT_TRUE(Sim.HasWrittenImage());
    EXPECT_EQ(Sim.LastWrittenImage(), ImageOf(Form.Document()));
}

TEST_P(MainFormNetworkTest, StatusPollsThroughTheServer)
{
    QString type;
    AnswerModal([&](QWidget* window) {
        auto* form = qobject_cast<TStatusForm*>(window);
        if (!form) {
            // An error message instead: close it, or the test waits on it for ever.
            ADD_FAILURE() << "not the status window: " << window->windowTitle().toStdString();
            window->close();
            return;
        }
        QElapsedTimer timer;
        timer.start();
        // Processes events until at least three status requests have arrived, or 20 seconds have
        // passed, so that a window that polls only once is caught.
        while (StatusRequests() < 3 && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_GE(StatusRequests(), 3U) << "the window does not poll";
        type = form->PanelText(0);
        // Escape on the first column's list closes the status window.
        QTest::keyClick(form->Column(0).ListView, Qt::Key_Escape);
    });

    Form.ShowStatus();

    EXPECT_EQ(type, " ZEL-32/N        ");
    EXPECT_EQ(Form.StatusResult(), ZELResult::Ok);
    // The port must be closed again once the status window has ended.
    EXPECT_FALSE(Form.Port().IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Modes, MainFormNetworkTest,
                         Ser2NetModes(),
                         RowName());

} // namespace
