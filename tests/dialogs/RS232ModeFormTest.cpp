#include "ComPort.h"
#include "DeferredAnswer.h"
#include "PseudoTerminal.h"
#include "RS232ModeForm.h"
#include "SimInstallation.h"
#include "ZELSimulator.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QPushButton>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

struct TListShown {
    QStringList Items;
    QString Selected;
};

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
    AnswerModal(Deferred(RememberList(shown, ClickButton(QStringLiteral("OK")))));
    AnswerModal(Remember(message, ClickButton(QStringLiteral("OK"))));
    AnswerModal(ClickButton(QStringLiteral("Abbrechen")));

    Form.exec();

    EXPECT_EQ(shown.Items, QStringList {QStringLiteral("COM2")});
    EXPECT_EQ(shown.Selected, QString());
    EXPECT_EQ(message.Title, QStringLiteral("RS232-MODE"));
    EXPECT_EQ(message.Text, QString::fromUtf8("Es muss eine Schnittstelle ausgewählt sein!"));
    EXPECT_FALSE(Form.Accepted());
    EXPECT_EQ(Form.PortNumber(), 5);
}

// The list's rows as the open drop-down shows them: port, device, controller.
QList<QStringList> Rows(QWidget* window)
{
    const QAbstractItemModel* model = window->findChild<QComboBox*>(QStringLiteral("ComPortComboBox"))->model();
    QList<QStringList> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList columns;
        for (int column = 0; column < model->columnCount(); ++column)
            columns << model->index(row, column).data().toString();
        rows << columns;
    }
    return rows;
}

TEST_F(RS232ModeFormTest, SuchenPutsTheTypeTextBesideThePortThatAnswered)
{
    TZELSimulator sim;
    sim.SetPacing(false);
    sim.SetTypeText("ZEL-64/N  V9.52");
    Installation.LinkPort(1, Terminal1.SlavePath());
    Installation.LinkPort(2, sim.SlavePath());
    QList<QStringList> before;
    QList<QStringList> after;
    AnswerModal([&before, &after](QWidget* window) {
        before = Rows(window);
        window->findChild<QPushButton*>(QStringLiteral("ProbeButton"))->click();
        after = Rows(window);
        PressKey(Qt::Key_Escape)(window);
    });

    Form.exec();

    const QString device1 = QString::fromStdString(Terminal1.SlavePath());
    const QString device2 = QString::fromStdString(sim.SlavePath());
    EXPECT_EQ(before, (QList<QStringList> {{QStringLiteral("COM1"), device1, QString()},
                                           {QStringLiteral("COM2"), device2, QString()}}));
    EXPECT_EQ(after, (QList<QStringList> {{QStringLiteral("COM1"), device1, QStringLiteral("keine Steuerung")},
                                          {QStringLiteral("COM2"), device2, QStringLiteral("ZEL-64/N  V9.52")}}));
    EXPECT_EQ(sim.Transactions().size(), 1u) << "one identity request, nothing else";
    EXPECT_FALSE(Form.Accepted());
}

// A device found that no port leads to is offered as the port in use, which
// is missing now; choosing it links that port to it.
TEST_F(RS232ModeFormTest, ChoosingAFoundDeviceLinksItAsThePortInUse)
{
    Installation.LinkPort(1, Terminal1.SlavePath());
    const std::string adapter = Installation.AddSerialDevice("serial/by-id/usb-ZEL_Adapter-if00", Terminal3.SlavePath());
    Installation.AddSerialDevice("ttyUSB0", Terminal1.SlavePath()); // COM1 already
    Form.SetPortNumber(4);
    QList<QStringList> rows;
    AnswerModal([&rows](QWidget* window) {
        rows = Rows(window);
        window->findChild<QComboBox*>(QStringLiteral("ComPortComboBox"))->setCurrentIndex(1);
        ClickButton(QStringLiteral("OK"))(window);
    });

    Form.exec();

    EXPECT_EQ(rows, (QList<QStringList> {
                        {QStringLiteral("COM1"), QString::fromStdString(Terminal1.SlavePath()), QString()},
                        {QStringLiteral("COM4"), QString::fromStdString(adapter), QString()}}));
    EXPECT_TRUE(Form.Accepted());
    EXPECT_EQ(Form.PortNumber(), 4);
    EXPECT_EQ(std::filesystem::read_symlink(Installation.Path("ports/COM4")), adapter);
}

} // namespace
