/*
 * Drives ShowMessageDialog through scripted answers registered with AnswerModal, and checks the
 * modal result each answer yields, the caption, the button captions and default, the line breaks
 * in the text, the icon for each message kind, that the box fits its contents, and that no message
 * box is left afterwards. Remember records what the window showed into a TSeenWindow before the
 * answer acts on it. Each test must use up every answer it registered, which TearDown checks.
 */
#include "dialogs/MessageDialog.h"
#include "tests/common/DialogFit.h"
#include "tests/common/ModalAnswer.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

class MessageDialogTest : public testing::Test {
protected:
    // An answer left unused means that a box the test expected never appeared.
    void TearDown() override { EXPECT_EQ(TakeUnusedAnswers(), 0); }
};

// One row per button set and user action: Name becomes the test name, Buttons is an mb mask,
// Answer builds the action run on the box, and Expected is the mr result.
struct TAnswerRow {
    const char* Name;
    int Buttons;
    std::function<TModalAction()> Answer;
    int Expected;
};

class MessageDialogAnswer : public MessageDialogTest, public testing::WithParamInterface<TAnswerRow> {};

TEST_P(MessageDialogAnswer, ReturnsTheModalResultOfTheAnswer)
{
    // The answer is registered before the call because ShowMessageDialog blocks until the box is
    // closed.
    AnswerModal(GetParam().Answer());
    EXPECT_EQ(ShowMessageDialog(QStringLiteral("EXIT"), QStringLiteral("Frage"), mtConfirmation,
                                GetParam().Buttons),
              GetParam().Expected);
}

const int YesNoCancel = mbYes | mbNo | mbCancel;
const int YesCancel = mbYes | mbCancel;

// Escape and closing the window give Cancel where a Cancel button exists. Without one, Escape
// gives No for Yes/No and Ok for a lone OK. Enter picks the default button, which is Yes here.
INSTANTIATE_TEST_SUITE_P(
    Answers, MessageDialogAnswer,
    testing::Values(
        TAnswerRow{"YesNoCancelEscape", YesNoCancel, [] { return PressKey(Qt::Key_Escape); }, mrCancel},
        TAnswerRow{"YesNoCancelEnter", YesNoCancel, [] { return PressKey(Qt::Key_Return); }, mrYes},
        TAnswerRow{"YesNoCancelClose", YesNoCancel, [] { return CloseWindow(); }, mrCancel},
        TAnswerRow{"YesNoCancelClickNo", YesNoCancel, [] { return ClickButton("&Nein"); }, mrNo},
        TAnswerRow{"YesNoCancelClickCancel", YesNoCancel, [] { return ClickButton("Abbrechen"); }, mrCancel},
        TAnswerRow{"YesCancelEscape", YesCancel, [] { return PressKey(Qt::Key_Escape); }, mrCancel},
        TAnswerRow{"YesCancelEnter", YesCancel, [] { return PressKey(Qt::Key_Return); }, mrYes},
        TAnswerRow{"YesNoEscape", mbYes | mbNo, [] { return PressKey(Qt::Key_Escape); }, mrNo},
        TAnswerRow{"OkEscape", mbOK, [] { return PressKey(Qt::Key_Escape); }, mrOk},
        TAnswerRow{"OkClose", mbOK, [] { return CloseWindow(); }, mrOk},
        TAnswerRow{"OkEnter", mbOK, [] { return PressKey(Qt::Key_Return); }, mrOk}),
    [](const testing::TestParamInfo<TAnswerRow>& info) { return std::string(info.param.Name); });

TEST_F(MessageDialogTest, QuestionMarkCaptionShowsTheApplicationTitle)
{
    TSeenWindow seen;
    AnswerModal(Remember(seen, PressKey(Qt::Key_Escape)));
    ShowMessageDialog(QStringLiteral("?"), QStringLiteral("Text"), mtError, mbOK);
    EXPECT_EQ(seen.Title, QStringLiteral("ZEL10PROG"));
}

TEST_F(MessageDialogTest, OtherCaptionsAreShownAsGiven)
{
    TSeenWindow seen;
    AnswerModal(Remember(seen, PressKey(Qt::Key_Escape)));
    ShowMessageDialog(QStringLiteral("READ"), QStringLiteral("Text"), mtError, mbOK);
    EXPECT_EQ(seen.Title, QStringLiteral("READ"));
}

TEST_F(MessageDialogTest, ButtonsHaveTheGermanCaptionsAndOkIsTheDefault)
{
    TSeenWindow seen;
    // Clicking OK in a box with all four buttons returns mrOk. The captions are sorted before
    // comparing, so their order on screen does not matter.
    AnswerModal(Remember(seen, ClickButton(QStringLiteral("OK"))));
    EXPECT_EQ(ShowMessageDialog(QStringLiteral("?"), QStringLiteral("Text"), mtConfirmation,
                                mbYes | mbNo | mbOK | mbCancel),
              mrOk);
    seen.Buttons.sort();
    EXPECT_EQ(seen.Buttons, (QStringList{"&Ja", "&Nein", "Abbrechen", "OK"}));
    EXPECT_EQ(seen.DefaultButton, QStringLiteral("OK"));
}

TEST_F(MessageDialogTest, YesIsTheDefaultWithoutOk)
{
    TSeenWindow seen;
    AnswerModal(Remember(seen, PressKey(Qt::Key_Escape)));
    ShowMessageDialog(QStringLiteral("?"), QStringLiteral("Text"), mtConfirmation, mbYes | mbCancel);
    EXPECT_EQ(seen.Buttons.size(), 2);
    EXPECT_EQ(seen.DefaultButton, QStringLiteral("&Ja"));
}

TEST_F(MessageDialogTest, CarriageReturnStartsANewLine)
{
    TSeenWindow seen;
    AnswerModal(Remember(seen, PressKey(Qt::Key_Escape)));
    // Each \r becomes \n, while markup and non-ASCII characters pass through unchanged.
    ShowMessageDialog(QStringLiteral("?"), QString::fromUtf8("Erste\r\rZweite <b>Zeile</b> ä"), mtInformation, mbOK);
    EXPECT_EQ(seen.Text, QString::fromUtf8("Erste\n\nZweite <b>Zeile</b> ä"));
}

// A long message with every button: the box grows to show it all.
TEST_F(MessageDialogTest, ShowsTheWholeTextAndEveryButton)
{
    // Starts as a failure, so the test fails with "no box" if the answer never runs.
    testing::AssertionResult fits = testing::AssertionFailure() << "no box";
    AnswerModal([&fits](QWidget* window) {
        // Measured while the box is shown. Closing it afterwards ends the modal call.
        fits = ControlsFit(*window);
        window->close();
    });
    ShowMessageDialog(QStringLiteral("?"),
                      QString::fromUtf8("Die Datei \"/home/benutzer/Programme/Anlage Nord/ANLAGE.ZEL\" wurde "
                                        "geändert.\r\rSollen die Änderungen gespeichert werden?"),
                      mtConfirmation, mbYes | mbNo | mbOK | mbCancel);
    EXPECT_TRUE(fits);
}

struct TIconRow {
    const char* Name;
    TMsgDlgType Type;
    QMessageBox::Icon Icon;
};

class MessageDialogIcon : public MessageDialogTest, public testing::WithParamInterface<TIconRow> {};

TEST_P(MessageDialogIcon, ShowsTheIconOfTheKind)
{
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    AnswerModal([&shown](QWidget* window) {
        // The answer only sees a QWidget, so it is cast back to QMessageBox to read the icon.
        shown = qobject_cast<QMessageBox*>(window)->icon();
        window->close();
    });
    ShowMessageDialog(QStringLiteral("?"), QStringLiteral("Text"), GetParam().Type, mbOK);
    EXPECT_EQ(shown, GetParam().Icon);
}

// Error maps to Critical and Confirmation to Question, while Warning and Information keep their
// names.
INSTANTIATE_TEST_SUITE_P(Kinds, MessageDialogIcon,
                         testing::Values(TIconRow{"Warning", mtWarning, QMessageBox::Warning},
                                         TIconRow{"Error", mtError, QMessageBox::Critical},
                                         TIconRow{"Information", mtInformation, QMessageBox::Information},
                                         TIconRow{"Confirmation", mtConfirmation, QMessageBox::Question}),
                         [](const testing::TestParamInfo<TIconRow>& info) { return std::string(info.param.Name); });

TEST_F(MessageDialogTest, TheBoxIsGoneAfterwards)
{
    AnswerModal(ClickButton(QStringLiteral("&Nein")));
    ShowMessageDialog(QStringLiteral("?"), QStringLiteral("Text"), mtConfirmation, mbYes | mbNo);
    // Every remaining top-level widget is checked, so a box that was only hidden, not destroyed,
    // fails here.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QMessageBox*>(window), nullptr);
}

} // namespace
