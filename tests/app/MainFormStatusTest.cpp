/*
 * Tests the STATUS command of the real main window against a simulated controller: the fixture
 * links the installation's COM port to the simulator's device path, and each test queues modal
 * answers before calling ShowStatus, which blocks while the status window or a message box is
 * open. An answer to the status window first waits for the window's own polling, counted as status
 * requests in the simulator's transactions, and only then acts on it. The tests cover the window's
 * texts, a layout kept from one run to the next, special controller states, failed refreshes and
 * an empty document.
 */
#include "app/MainForm.h"
#include "dialogs/StatusForm.h"
#include "status/StatusGeometry.h"
#include "tests/common/LinkTimeouts.h"
#include "tests/common/ModalAnswer.h"
#include "tests/common/RowName.h"
#include "tests/common/SimInstallation.h"
#include "tools/zelsim/ZELSimulator.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// Each wait gives up after 5 seconds.
constexpr int WaitMs = 5000;

// Lets the event loop run (and with it the status window's polling) until
// condition holds; false when it did not within WaitMs.
bool WaitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before each round of events, which run for up to 10 ms each, so
    // timers and the polling can fire.
    while (!condition()) {
        if (timer.elapsed() > WaitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The real main window in a test installation whose COM port leads to a
// simulated controller.
class MainFormStatusTest : public testing::Test {
protected:
    // Installation, Sim and Form are built before this body, so the port is linked only after the
    // form has its port number.
    MainFormStatusTest()
    {
        Sim.SetTypeText("ZEL-32/N");
        Sim.SetSecondText("SIM \x84 V1.0");
        Installation.LinkPort(Form.Port().PortNumber(), Sim.SlavePath());
        Form.Link().SetTimeouts(GenerousTimeouts()); // a starved simulator must not end polling
    }

    // Every queued answer must have been used by a window that actually appeared.
    void TearDown() override { EXPECT_EQ(TakeUnusedAnswers(), 0) << "an answered window did not appear"; }

    std::size_t StatusRequests() const
    {
        const auto transactions = Sim.Transactions();
        return static_cast<std::size_t>(std::count_if(transactions.begin(), transactions.end(), [](const auto& t) {
            return t.Request == ZELByte::StatusRequest;
        }));
    }

    // Answers the status window with act once it polls; act gets the window.
    void AnswerStatusWindow(const std::function<void(TStatusForm&)>& act)
    {
        AnswerModal([this, act](QWidget* window) {
            auto* form = qobject_cast<TStatusForm*>(window);
            if (!form) {
                // An error message instead: close it, or the test waits on it for ever.
                ADD_FAILURE() << "not the status window: " << window->windowTitle().toStdString();
                window->close();
                return;
            }
            const std::size_t before = StatusRequests();
            // Two more status requests after the window opened show that it polls repeatedly, not
            // only once on opening.
            EXPECT_TRUE(WaitUntil([&] { return StatusRequests() >= before + 2; })) << "the window does not poll";
            act(*form);
        });
    }

    // Escape sent to the first column's list view closes the window.
    static void PressEscape(TStatusForm& form) { QTest::keyClick(form.Column(0).ListView, Qt::Key_Escape); }

    TSimInstallation Installation;
    TZELSimulator Sim;
    TMainForm Form;
};

TEST_F(MainFormStatusTest, StatusShowsTheLiveWindowWithTheIdentityTexts)
{
    QString type;
    QString second;
    int columns = 0;
    AnswerStatusWindow([&](TStatusForm& form) {
        type = form.PanelText(0);
        second = form.PanelText(1);
        columns = form.ColumnCount();
        PressEscape(form);
    });
    Form.ShowStatus();
    // Panel texts are padded to a fixed width with one space before them, and the byte \x84 set in
    // the constructor appears as ä.
    EXPECT_EQ(type, " ZEL-32/N        ");
    EXPECT_EQ(second, QString::fromUtf8(" SIM ä V1.0      "));
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(Form.StatusResult(), ZELResult::Ok);
    EXPECT_TRUE(Form.HasStatusLayout());
    // Once the window has closed the port is closed again.
    EXPECT_FALSE(Form.Port().IsOpen());
}

TEST_F(MainFormStatusTest, SecondStatusOpensTheWindowAsTheFirstLeftIt)
{
    AnswerStatusWindow([](TStatusForm& form) {
        form.resize(ClientWidthFor(4), 240);
        form.move(30, 40);
        form.Column(3).ComboBox->setCurrentIndex(skConstant);
        form.Column(2).ScrollToRow(40);
        PressEscape(form);
    });
    Form.ShowStatus();

    QRect geometry;
    std::vector<TStatusKind> kinds;
    int32_t markerTop = 0;
    AnswerStatusWindow([&](TStatusForm& form) {
        geometry = form.geometry();
        for (int i = 0; i < form.ColumnCount(); ++i)
            kinds.push_back(form.Column(i).Kind);
        markerTop = form.Column(2).TopRowIndex();
        PressEscape(form);
    });
    Form.ShowStatus();
    // The second run opens the window at the size and position the first one left, as kept in
    // StatusLayout.
    EXPECT_EQ(geometry.size(), QSize(ClientWidthFor(4), 240));
    EXPECT_EQ(Form.StatusLayout().Left, 30);
    EXPECT_EQ(Form.StatusLayout().Top, 40);
    // The fourth column keeps the constant kind chosen in the first run, and the marker column
    // keeps its scroll position.
    EXPECT_EQ(kinds, (std::vector<TStatusKind>{skInput, skOutput, skMarker, skConstant}));
    EXPECT_EQ(markerTop, 40);
}

struct StateRow {
    std::string Name;
    uint8_t StateByte;
    std::string Message;
};

class MainFormControllerStateTest : public MainFormStatusTest, public testing::WithParamInterface<StateRow> {};

// A controller in a special state gets its message and neither a status
// request nor a window nor a link message.
TEST_P(MainFormControllerStateTest, ShowsTheStateInsteadOfTheWindow)
{
    Sim.SetStateByte(GetParam().StateByte);
    TSeenWindow seen;
    AnswerModal(Remember(seen, ClickButton("OK")));
    Form.ShowStatus();
    EXPECT_EQ(seen.Title, "STATUS");
    EXPECT_EQ(seen.Text.toStdString(), GetParam().Message);
    // The state is found before any status request is sent.
    EXPECT_EQ(StatusRequests(), 0u);
    EXPECT_EQ(Form.StatusResult(), ZELResult::Ok);
    EXPECT_FALSE(Form.HasStatusLayout());
    EXPECT_FALSE(Form.Port().IsOpen());
}

INSTANTIATE_TEST_SUITE_P(States, MainFormControllerStateTest,
                         testing::Values(StateRow{"Reset", 0x18, "ZEL: RESET-Mode!"},
                                         StateRow{"ProgramError", 0x03, "ZEL: PROGRAM-Error!"},
                                         StateRow{"Stop", 0x80, "ZEL: STOP-Mode!"}),
                         RowName());

struct FailureRow {
    std::string Name;
    std::function<void(TZELSimulator&)> Break;
    // A hang-up may be seen by the next request's write or by its read.
    std::set<TResultCode> Codes;
};

class MainFormStatusFailureTest : public MainFormStatusTest, public testing::WithParamInterface<FailureRow> {};

// A failed refresh closes the window by itself; the link message follows
// once the window has gone, and the layout is kept.
TEST_P(MainFormStatusFailureTest, FailedRefreshClosesTheWindowThenReports)
{
    bool closedByItself = false;
    std::string device; // the simulator's, before a fault may take it away
    AnswerStatusWindow([&](TStatusForm& form) {
        device = Sim.SlavePath();
        GetParam().Break(Sim);
        // If the window stays open it is rejected, so ShowStatus returns and the test fails
        // instead of hanging.
        closedByItself = WaitUntil([&] { return !form.isVisible(); });
        if (!closedByItself)
            form.reject();
    });
    TSeenWindow seen;
    AnswerModal(Remember(seen, ClickButton("OK")));
    Form.ShowStatus();
    EXPECT_TRUE(closedByItself);
    EXPECT_EQ(seen.Title, "ZEL10PROG");
    const TResultCode code = Form.StatusResult();
    // A count of 1 means the result is one of the codes this fault may give.
    EXPECT_EQ(GetParam().Codes.count(code), 1u) << "result " << int(code);
    const std::string port = "COM" + std::to_string(Form.Port().PortNumber());
    // The message is the link result's text, then a line "COM<n> -> <device>".
    EXPECT_EQ(seen.Text.toStdString(), LinkResultText(code) + "\n" + port + " -> " + device);
    // The layout is kept although the refresh failed.
    EXPECT_TRUE(Form.HasStatusLayout());
    EXPECT_FALSE(Form.Port().IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MainFormStatusFailureTest,
    testing::Values(FailureRow{"Silence", [](TZELSimulator& sim) { sim.SetFault(TSimFault::Silence); },
                               {ZELResult::NotReady}},
                    FailureRow{"ShortStatus", [](TZELSimulator& sim) { sim.SetFault(TSimFault::ShortStatus); },
                               {ZELResult::NotReady}},
                    FailureRow{"HangUp", [](TZELSimulator& sim) { sim.SetFault(TSimFault::HangUp); },
                               {ZELResult::ReadFailed, ZELResult::WriteFailed}},
                    FailureRow{"SimulatorStopped", [](TZELSimulator& sim) { sim.Stop(); }, {ZELResult::NotReady}}),
    RowName());

TEST_F(MainFormStatusTest, EmptyDocumentIsReportedAndTheLinkClosed)
{
    Form.Document().Clear();
    QAction* status = nullptr;
    for (QAction* action : Form.findChildren<QAction*>())
        if (action->text() == "&STATUS")
            status = action;
    ASSERT_NE(status, nullptr);
    TSeenWindow seen;
    AnswerModal(Remember(seen, ClickButton("OK")));
    // Queued, the trigger runs from WaitUntil's event processing, where the message box is
    // answered.
    QMetaObject::invokeMethod(status, &QAction::trigger, Qt::QueuedConnection);
    EXPECT_TRUE(WaitUntil([&] { return seen.Seen; }));
    EXPECT_EQ(seen.Title, "ZEL10PROG");
    EXPECT_EQ(seen.Text, "ZEL-Datei ist leer.");
    EXPECT_FALSE(Form.HasStatusLayout());
    EXPECT_FALSE(Form.Port().IsOpen());
}

} // namespace
