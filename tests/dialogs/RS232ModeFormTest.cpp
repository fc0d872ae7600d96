#include "ComPort.h"
#include "DeferredAnswer.h"
#include "PseudoTerminal.h"
#include "RS232ModeForm.h"
#include "SimInstallation.h"

#include <QComboBox>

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

} // namespace
