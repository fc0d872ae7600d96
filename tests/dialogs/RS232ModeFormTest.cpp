/*
 * Opens TRS232ModeForm over a simulated installation whose COM ports are links to pseudo-terminals
 * or to a ZEL simulator, and answers it as a user would. It checks which ports the form lists,
 * which one it preselects, the Suchen probe, the info line under the drop-down and the port number
 * it returns. A port is listed only when it can be opened, so ports held open by a TComPort are
 * left out. The number given with SetPortNumber is kept when the form is cancelled, and a found
 * serial device without a port can become a new link under that number.
 */
#include "dialogs/RS232ModeForm.h"
#include "link/ComPort.h"
#include "tests/common/DeferredAnswer.h"
#include "tests/common/GuiWait.h"
#include "tests/common/PseudoTerminal.h"
#include "tests/common/RowName.h"
#include "tests/common/SimInstallation.h"
#include "tools/zelsim/ZELSimulator.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct TListShown {
    QStringList Items;
    QString Selected;
};

// Copies every item and the current text of the port drop-down before passing the window on to
// then.
TModalAction RememberList(TListShown& shown, TModalAction then)
{
    return [&shown, then](QWidget* window) {
        auto* list = window->findChild<QComboBox*>(QStringLiteral("ComPortComboBox"));
        for (int i = 0; i < list->count(); ++i)
            shown.Items << list->itemText(i);
        shown.Selected = list->currentText();
        then(window);
    };
}

// Terminal1 and Terminal3 give the installation two devices that can be opened, and each test
// links the ports it needs.
class RS232ModeFormTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(TakeUnusedAnswers(), 0); }

    TSimInstallation Installation;
    TPseudoTerminal Terminal1;
    TPseudoTerminal Terminal3;
    TRS232ModeForm Form;
};

TEST_F(RS232ModeFormTest, ListsThePortsThatCanBeOpenedWithThePortInUseSelected)
{
    Installation.LinkPort(1, Terminal1.SlavePath());
    Installation.LinkPort(3, Terminal3.SlavePath());
    Form.SetPortNumber(3);
    TListShown shown;
    AnswerModal(RememberList(shown, ClickButton(QStringLiteral("OK"))));

    Form.exec();

    EXPECT_EQ(shown.Items, (QStringList {QStringLiteral("COM1"), QStringLiteral("COM3")}));
    EXPECT_EQ(shown.Selected, QStringLiteral("COM3"));
    EXPECT_TRUE(Form.Accepted());
    EXPECT_EQ(Form.PortNumber(), 3);
}

TEST_F(RS232ModeFormTest, APortHeldOpenIsNotListed)
{
    Installation.LinkPort(1, Terminal1.SlavePath());
    Installation.LinkPort(3, Terminal3.SlavePath());
    // Holding COM1 open from a second TComPort makes it unopenable for the form, so only COM3
    // remains.
    TComPort holder;
    holder.SetPortNumber(1);
    holder.Open();
    Form.SetPortNumber(3);
    TListShown shown;
    AnswerModal(RememberList(shown, PressKey(Qt::Key_Escape)));

    Form.exec();

    EXPECT_EQ(shown.Items, QStringList {QStringLiteral("COM3")});
    EXPECT_FALSE(Form.Accepted());
    EXPECT_EQ(Form.PortNumber(), 3);
    holder.Close();
}

TEST_F(RS232ModeFormTest, OKWithoutASelectionAsksForOneAndStaysOpen)
{
    Installation.LinkPort(2, Terminal1.SlavePath());
    Form.SetPortNumber(5); // in use, but missing now: nothing is preselected
    TListShown shown;
    TSeenWindow message;
    // Three answers in order: the form takes OK with nothing selected, the message box takes OK,
    // and then the form, still open, is cancelled with Abbrechen.
    AnswerModal(Deferred(RememberList(shown, ClickButton(QStringLiteral("OK")))));
    AnswerModal(Remember(message, ClickButton(QStringLiteral("OK"))));
    AnswerModal(ClickButton(QStringLiteral("Abbrechen")));

    Form.exec();

    EXPECT_EQ(shown.Items, QStringList {QStringLiteral("COM2")});
    EXPECT_EQ(shown.Selected, QString());
    EXPECT_EQ(message.Title, QStringLiteral("RS232-MODE"));
    EXPECT_EQ(message.Text, QString::fromUtf8("Es muss eine Schnittstelle ausgewählt sein!"));
    EXPECT_FALSE(Form.Accepted());
    // Cancelling after the refusal keeps the number 5, even though no COM5 exists now.
    EXPECT_EQ(Form.PortNumber(), 5);
}

// The list's rows as the open drop-down shows them: port, device, controller.
using TRows = std::vector<std::vector<std::string>>;

TRows Rows(QWidget* window)
{
    // Reads the combo's model rather than its visible text, so every column of each row is seen,
    // including those the closed drop-down hides.
    const QAbstractItemModel* model = window->findChild<QComboBox*>(QStringLiteral("ComPortComboBox"))->model();
    TRows rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        rows.emplace_back();
        for (int column = 0; column < model->columnCount(); ++column)
            rows.back().push_back(model->index(row, column).data().toString().toStdString());
    }
    return rows;
}

// The line below the closed drop-down, as shown and in full (its tool tip).
std::string PortInfo(QWidget* window)
{
    const auto* label = window->findChild<QLabel*>(QStringLiteral("PortInfoLabel"));
    // Returns a marker text when the label is absent, so the comparison fails with a readable
    // value instead of crashing.
    return label ? label->text().toStdString() : "(no line)";
}

std::string FullPortInfo(QWidget* window)
{
    const auto* label = window->findChild<QLabel*>(QStringLiteral("PortInfoLabel"));
    return label ? label->toolTip().toStdString() : "(no line)";
}

// Suchen answers at once and fills in each port as its answer comes in; the
// port chosen shows its controller below the closed drop-down.
TEST_F(RS232ModeFormTest, SuchenShowsEachAnswerWithoutTheListBeingOpened)
{
    TZELSimulator sim;
    sim.SetPacing(false);
    sim.SetTypeText("ZEL-64/N  V9.52");
    Installation.LinkPort(1, Terminal1.SlavePath());
    Installation.LinkPort(2, sim.SlavePath());
    Form.SetPortNumber(2);
    TRows before;
    TRows running;
    TRows after;
    std::string infoRunning;
    std::string infoAfter;
    bool popupOpened = false;
    AnswerModal([&](QWidget* window) {
        auto* list = window->findChild<QComboBox*>(QStringLiteral("ComPortComboBox"));
        before = Rows(window);
        // The click updates the rows at once: Rows is read straight after it, before any event is
        // processed, and must already show sucht … in every row.
        window->findChild<QPushButton*>(QStringLiteral("ProbeButton"))->click();
        running = Rows(window);
        infoRunning = PortInfo(window);
        // Waits, processing events, until neither row still reads sucht …. COM1, a pseudo-terminal
        // with no simulator behind it, ends as keine, and COM2 ends with the simulator's type
        // text.
        EXPECT_TRUE(WaitProcessingEvents([&] { return Rows(window)[0][2] != "sucht …" && Rows(window)[1][2] != "sucht …"; }));
        after = Rows(window);
        infoAfter = PortInfo(window);
        // The drop-down's popup must stay closed, since the answers are shown without the user
        // opening the list.
        popupOpened = list->view()->isVisible();
        PressKey(Qt::Key_Escape)(window);
    });

    Form.exec();

    const std::string device1 = Terminal1.SlavePath();
    const std::string device2 = sim.SlavePath();
    EXPECT_EQ(before, (TRows {{"COM1", device1, ""}, {"COM2", device2, ""}}));
    EXPECT_EQ(running, (TRows {{"COM1", device1, "sucht …"}, {"COM2", device2, "sucht …"}}));
    EXPECT_EQ(infoRunning, "Gerät: " + device2 + "\nSteuerung: sucht …");
    EXPECT_EQ(after, (TRows {{"COM1", device1, "keine"}, {"COM2", device2, "ZEL-64/N  V9.52"}}));
    EXPECT_EQ(infoAfter, "Gerät: " + device2 + "\nSteuerung: ZEL-64/N  V9.52");
    EXPECT_FALSE(popupOpened);
    EXPECT_EQ(sim.Transactions().size(), 1u) << "one identity request, nothing else";
    EXPECT_FALSE(Form.Accepted());
}

// A device found that no port leads to is offered as the port in use, which
// is missing now, and marked as a new port; choosing it links that port to it.
TEST_F(RS232ModeFormTest, ChoosingAFoundDeviceLinksItAsThePortInUse)
{
    Installation.LinkPort(1, Terminal1.SlavePath());
    // The adapter device reaches Terminal3, which no port links to. ttyUSB0 reaches the same
    // terminal as COM1, so it is not offered a second time.
    const std::string adapter = Installation.AddSerialDevice("serial/by-id/usb-ZEL_Adapter-if00", Terminal3.SlavePath());
    Installation.AddSerialDevice("ttyUSB0", Terminal1.SlavePath()); // COM1 already
    // Port 4 is in use but has no link, so the found adapter is offered under its number and
    // marked (neu).
    Form.SetPortNumber(4);
    TRows rows;
    std::string shown;
    std::string info;
    AnswerModal([&](QWidget* window) {
        rows = Rows(window);
        auto* list = window->findChild<QComboBox*>(QStringLiteral("ComPortComboBox"));
        list->setCurrentIndex(1);
        shown = list->currentText().toStdString();
        info = FullPortInfo(window);
        ClickButton(QStringLiteral("OK"))(window);
    });

    Form.exec();

    EXPECT_EQ(rows, (TRows {{"COM1", Terminal1.SlavePath(), ""}, {"COM4 (neu)", adapter, ""}}));
    EXPECT_EQ(shown, "COM4 (neu)");
    EXPECT_EQ(info, "Neuer Link auf " + adapter);
    EXPECT_TRUE(Form.Accepted());
    EXPECT_EQ(Form.PortNumber(), 4);
    // Accepting creates the link ports/COM4 pointing at the adapter's path.
    EXPECT_EQ(std::filesystem::read_symlink(Installation.Path("ports/COM4")), adapter);
}

// The port in use cannot be chosen now: the line below the drop-down says why.
struct TGonePortRow {
    std::string Name;
    bool Held;          // the device is there, held by another
    std::string Reason; // how the line ends
};

class RS232ModeGonePort : public RS232ModeFormTest, public testing::WithParamInterface<TGonePortRow> {};

TEST_P(RS232ModeGonePort, TheLineBelowTheListSaysWhyThePortInUseIsMissing)
{
    Installation.LinkPort(2, Terminal1.SlavePath());
    // The Missing row links COM5 to a path that does not exist. The Held row links it to Terminal3
    // and keeps that port open from a second TComPort.
    const std::string device = GetParam().Held ? Terminal3.SlavePath() : Installation.Path("missing-device");
    Installation.LinkPort(5, device);
    TComPort holder;
    if (GetParam().Held) {
        holder.SetPortNumber(5);
        holder.Open();
    }
    Form.SetPortNumber(5);
    std::string info;
    QString selected;
    AnswerModal([&](QWidget* window) {
        info = FullPortInfo(window);
        selected = window->findChild<QComboBox*>(QStringLiteral("ComPortComboBox"))->currentText();
        PressKey(Qt::Key_Escape)(window);
    });

    Form.exec();

    EXPECT_EQ(selected, QString());
    // rfind with start 0 matches only at position 0, so this checks that the tool tip starts with
    // the port, device and reason, and allows anything after it.
    EXPECT_EQ(info.rfind("COM5: " + device + " – " + GetParam().Reason, 0), 0u) << info;
    if (GetParam().Held)
        holder.Close();
}

INSTANTIATE_TEST_SUITE_P(States, RS232ModeGonePort,
                         testing::Values(TGonePortRow {"Missing", false, "fehlt"},
                                         TGonePortRow {"Held", true, "belegt"}),
                         RowName());

} // namespace
