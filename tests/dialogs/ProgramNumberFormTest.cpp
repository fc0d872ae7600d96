/*
 * Runs TProgramnumberForm modally with scripted typing and key or button answers. It checks which
 * entries the form accepts, the number it returns, the refusal message for bad entries and its
 * initial state. The fixture sets the caller's number to 77, so a form that was cancelled or
 * refused must still report 77. An invalid entry opens a message box on top of the form, so those
 * rows register three answers in order: one for the form, one for the message and one for the form
 * again.
 */
#include "dialogs/ProgramNumberForm.h"
#include "tests/common/DeferredAnswer.h"
#include "tests/common/RowName.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr uint16_t CallersNumber = 77;

QLineEdit* NumberEdit(QWidget* window)
{
    return window->findChild<QLineEdit*>(QStringLiteral("ProgramNumberEdit"));
}

// Replaces the edit's text by typing, then runs then.
TModalAction TypeNumber(const QString& keys, TModalAction then)
{
    return [keys, then](QWidget* window) {
        QLineEdit* edit = NumberEdit(window);
        edit->clear();
        QTest::keyClicks(edit, keys);
        then(window);
    };
}

class ProgramNumberFormTest : public testing::Test {
protected:
    ProgramNumberFormTest()
    {
        Form.setWindowTitle(QStringLiteral("LOAD"));
        Form.SetProgramNumber(CallersNumber);
    }
    void TearDown() override { EXPECT_EQ(TakeUnusedAnswers(), 0); }

    TProgramnumberForm Form;
};

struct TEntryRow {
    std::string Name;
    QString Typed;
    bool Valid;
    uint16_t Number; // the accepted number
};

class ProgramNumberEntry : public ProgramNumberFormTest, public testing::WithParamInterface<TEntryRow> {};

TEST_P(ProgramNumberEntry, AcceptsOnlyNumbersFrom0To65535)
{
    TSeenWindow message;
    // The first answer is wrapped in Deferred. For an invalid entry, clicking OK opens the message
    // box, which takes the second answer, and the form then takes the third.
    AnswerModal(Deferred(TypeNumber(GetParam().Typed, ClickButton(QStringLiteral("OK")))));
    if (!GetParam().Valid) {
        AnswerModal(Remember(message, ClickButton(QStringLiteral("OK"))));
        // The dialog is still open, with the text as typed.
        AnswerModal([typed = GetParam().Typed](QWidget* window) {
            EXPECT_EQ(NumberEdit(window)->text(), typed);
            QTest::keyClick(NumberEdit(window), Qt::Key_Escape);
        });
    }

    Form.exec();

    EXPECT_EQ(Form.Accepted(), GetParam().Valid);
    // A refused or cancelled form keeps the number set by the caller.
    EXPECT_EQ(Form.ProgramNumber(), GetParam().Valid ? GetParam().Number : CallersNumber);
    if (!GetParam().Valid) {
        EXPECT_EQ(message.Title, QStringLiteral("NUMBER"));
        EXPECT_EQ(message.Text, QString::fromUtf8("Die Programm-Nummer muss eine\nZahl zwischen 0 und 65535 sein!"));
        EXPECT_EQ(message.Buttons, QStringList {QStringLiteral("OK")});
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, ProgramNumberEntry,
                         testing::Values(TEntryRow {"Zero", "0", true, 0}, TEntryRow {"Highest", "65535", true, 65535},
                                         TEntryRow {"SixDigitsCutToFive", "100000", true, 10000},
                                         TEntryRow {"AboveRange", "65536", false, 0},
                                         TEntryRow {"Negative", "-1", false, 0}, TEntryRow {"Empty", "", false, 0},
                                         TEntryRow {"NotANumber", "12a", false, 0}),
                         RowName());

TEST_F(ProgramNumberFormTest, EnterAcceptsLikeOK)
{
    AnswerModal(TypeNumber(QStringLiteral("4660"), PressKey(Qt::Key_Return)));
    Form.exec();
    EXPECT_TRUE(Form.Accepted());
    EXPECT_EQ(Form.ProgramNumber(), 4660);
}

TEST_F(ProgramNumberFormTest, EscapeLeavesWithoutAccepting)
{
    AnswerModal(TypeNumber(QStringLiteral("4660"), PressKey(Qt::Key_Escape)));
    Form.exec();
    EXPECT_FALSE(Form.Accepted());
    EXPECT_EQ(Form.ProgramNumber(), CallersNumber);
}

TEST_F(ProgramNumberFormTest, OpensWithTheCallersNumberInTheFocusedEdit)
{
    Form.SetProgramNumber(42);
    QString shown;
    bool focused = false;
    int maxLength = 0;
    AnswerModal([&](QWidget* window) {
        shown = NumberEdit(window)->text();
        focused = window->focusWidget() == NumberEdit(window);
        maxLength = NumberEdit(window)->maxLength();
        QTest::keyClick(NumberEdit(window), Qt::Key_Escape);
    });
    Form.exec();
    EXPECT_EQ(shown, QStringLiteral("42"));
    EXPECT_TRUE(focused);
    EXPECT_EQ(maxLength, 5);
}

TEST_F(ProgramNumberFormTest, ExplainsTheRefusal)
{
    auto* label = Form.findChild<QLabel*>(QStringLiteral("InformationLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8("Die ZEL-Steuerung verweigert den Zugriff, weil die Programm- Nummern von "
                                               " ZEL10PROG  und  ZEL  nicht übereinstimmen."));
    // Checked without showing the form: the label's text and the form's size of 313 by 121 are
    // already set after construction.
    EXPECT_EQ(Form.size(), QSize(313, 121));
}

} // namespace
