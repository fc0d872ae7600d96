/*
 * Drives the real main window through its menu commands against a simulated controller reached
 * through port links in the test installation. Each test first queues, with AnswerModal, an answer
 * for every modal dialog it expects, in the order the dialogs open. It then chooses a command by
 * its caption and checks what the dialogs showed, what the simulator received, and the form's
 * document, file name, modified flag and screen. The fixture loads the simulator with the form's
 * own program, number and type text, so the controller starts out matching the document.
 */
#include "commands/ControllerCommands.h"
#include "tests/app/MainFormFixture.h"
#include "tests/common/DocumentFields.h"
#include "tests/common/LinkTimeouts.h"
#include "tools/zelsim/ZELSimulator.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

namespace {

QString DialogText(const std::string& text)
{
    // The message constants are compared after each '\r' is mapped to the '\n' that the dialogs
    // hold.
    return QString::fromStdString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The real main window in a test installation whose COM1 leads to a
// simulated controller holding the window's program; COM2..COM9 lead nowhere.
class MainFormCommandsTest : public MainFormTest {
protected:
    MainFormCommandsTest()
    {
        // The folder must exist before LinkPort, because create_symlink does not create it.
        std::filesystem::create_directory(InTemp("ports"));
        LinkPort(1, Sim.SlavePath());
        // COM2 to COM9 point at a name that never exists, so opening any of them fails.
        for (int n = 2; n <= 9; ++n)
            LinkPort(n, InTemp("missing-device"));
        Sim.SetPacing(false);
        // With the form's own image, number and type text, LOAD and VERIFY find a matching
        // controller unless a test changes them.
        Sim.SetImage(ImageOf(Form().Document()));
        Sim.SetProgramNumber(Form().Document().GetProgramNumber());
        Sim.SetTypeText(Form().Document().GetTypeText());
        Form().Link().SetTimeouts(GenerousTimeouts()); // these tests are not about its time-outs
    }

    void LinkPort(int n, const std::string& device)
    {
        const std::string entry = InTemp("ports/COM" + std::to_string(n));
        // The old entry is removed first so that a port already linked here can be linked again,
        // as COM3 is later; create_symlink fails on an existing entry.
        std::filesystem::remove(entry);
        std::filesystem::create_symlink(device, entry);
    }

    // Chooses a menu command as the user does.
    void Choose(const QString& caption)
    {
        for (QAction* action : Form().findChildren<QAction*>())
            if (action->text() == caption) {
                action->trigger();
                return;
            }
        // FAIL returns only from this helper, so the calling test carries on and fails on its own
        // expectations too.
        FAIL() << "no menu command " << caption.toStdString();
    }

    TZELSimulator Sim;
};

TEST_F(MainFormCommandsTest, DumpWarnsThenWritesAndReportsSuccess)
{
    TSeenWindow warning;
    TSeenWindow success;
    // Answers are consumed in order: the overwrite warning first, then the success message.
    AnswerModal(Remember(warning, ClickButton(QStringLiteral("&Ja"))));
    AnswerModal(Remember(success, ClickButton(QStringLiteral("OK"))));

    Choose(QStringLiteral("&DUMP"));

    EXPECT_EQ(warning.Title, QStringLiteral("DUMP"));
    EXPECT_EQ(warning.Text, DialogText(OverwriteWarningText));
    warning.Buttons.sort();
    EXPECT_EQ(warning.Buttons, (QStringList {QStringLiteral("&Ja"), QStringLiteral("Abbrechen")}));
    EXPECT_EQ(success.Title, QStringLiteral("DUMP"));
    EXPECT_EQ(success.Text, DialogText(DumpSuccessText));
    ASSERT_TRUE(Sim.HasWrittenImage());
    EXPECT_EQ(Sim.LastWrittenImage(), ImageOf(Form().Document()));
    // A successful dump clears the modified flag.
    EXPECT_FALSE(Form().Modified());
}

TEST_F(MainFormCommandsTest, LoadWithAnotherNumberAsksForItAndShowsTheLoadedProgram)
{
    TZELImage controllerImage = ImageOf(Form().Document());
    // The controller holds 4660 both in its image and in its answer, so LOAD finds the document's
    // number refused and asks for another.
    SetImageProgramNumber(controllerImage, 4660);
    Sim.SetImage(controllerImage);
    Sim.SetProgramNumber(4660);
    const QString documentNumber = QString::number(Form().Document().GetProgramNumber());
    TSeenWindow warning;
    TSeenWindow numberDialog;
    QString numberShown;
    char markerAtSuccess = 0;
    AnswerModal(Remember(warning, ClickButton(QStringLiteral("&Ja"))));
    // Records the number the dialog offers first, which must be the document's, then types the
    // controller's 4660 so that the second attempt succeeds.
    AnswerModal(Remember(numberDialog, [&](QWidget* window) {
        auto* edit = window->findChild<QLineEdit*>(QStringLiteral("ProgramNumberEdit"));
        numberShown = edit->text();
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("4660"));
        QTest::keyClick(edit, Qt::Key_Return);
    }));
    AnswerModal([&](QWidget* window) {
        // The marker is read while the success dialog is open, which proves the screen was
        // refreshed before it opened.
        markerAtSuccess = ScreenMarker();
        ClickButton(QStringLiteral("OK"))(window);
    });

    Choose(QStringLiteral("&LOAD"));

    EXPECT_EQ(warning.Title, QStringLiteral("LOAD"));
    EXPECT_EQ(warning.Text, DialogText(ProgramNumberWarningText(false)));
    EXPECT_EQ(numberDialog.Title, QStringLiteral("LOAD"));
    EXPECT_EQ(numberShown, documentNumber);
    EXPECT_EQ(markerAtSuccess, '*') << "the screen is refreshed before the success message";
    // A loaded program counts as modified and takes the default file name, which the screen shows
    // compacted to width 53.
    EXPECT_TRUE(Form().Modified());
    EXPECT_EQ(Form().CurrentFileName(), Form().DefaultFileName());
    EXPECT_EQ(ScreenPath(), CompactPath(Form().DefaultFileName(), 53));
    EXPECT_EQ(ImageOf(Form().Document()), controllerImage);
    ExpectBitmapShowsScreen();
}

TEST_F(MainFormCommandsTest, LoadCancelledInTheNumberDialogShowsNothingMore)
{
    Sim.SetProgramNumber(4660);
    const std::string before = DocumentBytes(Form().Document());
    const std::string fileName = Form().CurrentFileName();
    AnswerModal(ClickButton(QStringLiteral("&Ja")));
    // Only two answers are queued: confirm the warning, then cancel the number dialog; any further
    // dialog would find no answer.
    AnswerModal(ClickButton(QStringLiteral("Abbrechen")));

    Choose(QStringLiteral("&LOAD"));

    EXPECT_EQ(DocumentBytes(Form().Document()), before);
    EXPECT_EQ(Form().CurrentFileName(), fileName);
    EXPECT_FALSE(Form().Modified());
    // ' ' is the marker of an unmodified document, as opposed to the '*' seen after a successful
    // load.
    EXPECT_EQ(ScreenMarker(), ' ');
}

// The dialog that asks again after the controller refused the number the
// user typed says so, and names that number.
TEST_F(MainFormCommandsTest, NumberDialogSaysTheControllerRefusedTheTypedNumber)
{
    Sim.SetProgramNumber(4660);
    const auto explanation = [](QWidget* window) {
        return window->findChild<QLabel*>(QStringLiteral("InformationLabel"))->text();
    };
    QString first;
    QString second;
    QString numberShown;
    AnswerModal(ClickButton(QStringLiteral("&Ja")));
    // 1234 does not match the controller's 4660, so the controller refuses it and the number
    // dialog opens a second time.
    AnswerModal([&](QWidget* window) {
        first = explanation(window);
        auto* edit = window->findChild<QLineEdit*>(QStringLiteral("ProgramNumberEdit"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("1234"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    AnswerModal([&](QWidget* window) {
        second = explanation(window);
        numberShown = window->findChild<QLineEdit*>(QStringLiteral("ProgramNumberEdit"))->text();
        ClickButton(QStringLiteral("Abbrechen"))(window);
    });

    Choose(QStringLiteral("&LOAD"));

    EXPECT_TRUE(first.startsWith(QStringLiteral("Die ZEL-Steuerung verweigert den Zugriff"))) << first.toStdString();
    EXPECT_EQ(second.toStdString(), "Die ZEL-Steuerung hat auch die Programm-Nummer 1234 abgelehnt: Sie stimmt "
                                    "nicht mit der Nummer der ZEL überein.");
    // The second dialog keeps the typed number in its edit field instead of going back to the
    // document's.
    EXPECT_EQ(numberShown, QStringLiteral("1234"));
    EXPECT_FALSE(Form().Modified());
}

TEST_F(MainFormCommandsTest, SilentControllerGivesTheNotReadyMessage)
{
    // With Silence the controller never answers. The message names the port and the device its
    // link leads to.
    Sim.SetFault(TSimFault::Silence);
    TSeenWindow failure;
    AnswerModal(ClickButton(QStringLiteral("&Ja")));
    AnswerModal(Remember(failure, ClickButton(QStringLiteral("OK"))));

    Choose(QStringLiteral("&LOAD"));

    EXPECT_EQ(failure.Title, QStringLiteral("ZEL10PROG"));
    EXPECT_EQ(failure.Text, QString::fromStdString("Die ZEL ist nicht bereit.\nCOM1 -> " + Sim.SlavePath()));
    EXPECT_EQ(failure.Buttons, QStringList {QStringLiteral("OK")});
    EXPECT_FALSE(Form().Modified());
}

TEST_F(MainFormCommandsTest, PortThatCannotBeOpenedIsNamedWithTheReason)
{
    // Opening fails before anything is sent. The message adds the link target and " – fehlt".
    Form().Port().SetPortNumber(2);
    TSeenWindow failure;
    AnswerModal(ClickButton(QStringLiteral("&Ja")));
    AnswerModal(Remember(failure, ClickButton(QStringLiteral("OK"))));

    Choose(QStringLiteral("&DUMP"));

    EXPECT_EQ(failure.Text, QString::fromStdString("Die serielle Schnittstelle konnte nicht geöffnet werden.\nCOM2 -> " +
                                                   InTemp("missing-device") + " – fehlt"));
    EXPECT_EQ(Sim.BytesReceived(), 0);
}

TEST_F(MainFormCommandsTest, NegativeVerifyListsExactlyTheDifferingRegion)
{
    TZELImage controllerImage = ImageOf(Form().Document());
    // A single bit is flipped in one byte, and the list must report region 11 alone as different
    // among its 16 rows.
    controllerImage[6982] ^= 0x01;
    Sim.SetImage(controllerImage);
    TSeenWindow warning;
    QString title;
    QStringList results;
    AnswerModal(Remember(warning, ClickButton(QStringLiteral("&Ja"))));
    AnswerModal([&](QWidget* window) {
        title = window->windowTitle();
        auto* list = window->findChild<QTreeWidget*>(QStringLiteral("ResultsListView"));
        // Column 1 of each row holds the region's result text.
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            results << list->topLevelItem(row)->text(1);
        ClickButton(QStringLiteral("OK"))(window);
    });

    Choose(QStringLiteral("&VERIFY"));

    EXPECT_EQ(warning.Title, QStringLiteral("VERIFY"));
    EXPECT_EQ(warning.Text, DialogText(ProgramNumberWarningText(true)));
    EXPECT_EQ(title, QStringLiteral("VERIFY"));
    QStringList expected(16, QStringLiteral("identisch"));
    expected[11] = QStringLiteral("verschieden");
    EXPECT_EQ(results, expected);
}

// Choosing a region in VERIFY's list as the user does, by a click on its
// row; returns what shows below the list: its heading, then the item lines
// "name|file|controller".
QStringList ChooseRegion(QWidget& dialog, int region)
{
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("ResultsListView"));
    const QRect row = list->visualItemRect(list->topLevelItem(region));
    // The click goes to the centre of the row on the viewport, so the list reacts as it would to
    // the mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    auto* items = dialog.findChild<QTreeWidget*>(QStringLiteral("ItemsListView"));
    auto* heading = dialog.findChild<QLabel*>(QStringLiteral("ItemsLabel"));
    QStringList lines;
    // The heading and the items are collected only while visible, so an identical region yields
    // its heading with no items.
    if (heading && heading->isVisible())
        lines << heading->text();
    for (int line = 0; items && items->isVisible() && line < items->topLevelItemCount(); ++line) {
        const QTreeWidgetItem* item = items->topLevelItem(line);
        lines << item->text(0) + "|" + item->text(1) + "|" + item->text(2);
    }
    return lines;
}

// Someone changed a constant and a text in the controller: choosing their
// regions shows exactly those items with the program's and the controller's
// value; an identical region shows none.
TEST_F(MainFormCommandsTest, NegativeVerifyShowsTheItemsOfTheRegionChosen)
{
    TZELImage controllerImage = ImageOf(Form().Document());
    // KT16 lies 2 * 15 = 30 bytes into the constants, stored low byte first, so 0x3039 = 12345, as
    // the expected line shows.
    controllerImage[6752 + 30] = 0x39;
    controllerImage[6752 + 31] = 0x30;
    const std::string text = Padded("F\x81llstand \x84ndern", 32);
    // Texts are 32 bytes each from 4096, so index 2 is F03.
    std::copy(text.begin(), text.end(), controllerImage.begin() + 4096 + 2 * 32);
    Sim.SetImage(controllerImage);
    QStringList texts;
    QStringList constants;
    QStringList identical;
    AnswerModal(ClickButton(QStringLiteral("&Ja")));
    AnswerModal([&](QWidget* window) {
        // The regions are chosen one after another in the same dialog: texts, then constants, then
        // region 0.
        texts = ChooseRegion(*window, 2);
        constants = ChooseRegion(*window, 10);
        identical = ChooseRegion(*window, 0);
        ClickButton(QStringLiteral("OK"))(window);
    });

    Choose(QStringLiteral("&VERIFY"));

    EXPECT_EQ(texts, QStringList({QStringLiteral("LCD-Text (F01-F32): verschieden"),
                                  QStringLiteral("LCD-Text F03|\"ANZEIGETEXT(F03)\"|\"Füllstand ändern\"")}));
    EXPECT_EQ(constants, QStringList({QStringLiteral("Konstante KT01-KT16: verschieden"),
                                      QStringLiteral("Konstante KT16|0|12345")}));
    EXPECT_EQ(identical, QStringList {QStringLiteral("Anweisungsliste (AWL): identisch")});
}

// A program that has not been through LOAD keeps its own type text: the
// result stays negative, and a line says that the type text is all.
TEST_F(MainFormCommandsTest, NegativeVerifyOnlyByTheTypeTextSaysSo)
{
    // Only the type text differs here. The note shows the controller's text without its inner
    // spaces.
    Sim.SetTypeText("ZEL-64/N  V9.521");
    QString note;
    bool noteVisible = false;
    AnswerModal(ClickButton(QStringLiteral("&Ja")));
    AnswerModal([&](QWidget* window) {
        if (auto* label = window->findChild<QLabel*>(QStringLiteral("NoteLabel"))) {
            note = label->text();
            noteVisible = label->isVisible();
        }
        ClickButton(QStringLiteral("OK"))(window);
    });

    Choose(QStringLiteral("&VERIFY"));

    EXPECT_TRUE(noteVisible);
    EXPECT_EQ(note, QString::fromStdString("Nur der Typtext weicht ab: Datei \"" + Form().Document().GetTypeText() +
                                           "\", Steuerung \"ZEL-64/NV9.521\"."));
}

TEST_F(MainFormCommandsTest, InitControllerLeavesMarkerAndScreenAlone)
{
    Form().SetModified(true); // not drawn yet: a refresh would show "*"
    const std::string before = DocumentBytes(Form().Document());
    // The bitmap is taken before the command runs. INIT must not redraw, so the marker stays ' '
    // although Modified is true.
    const QImage screen = Form().ScreenBitmap();
    TSeenWindow warning;
    TSeenWindow success;
    AnswerModal(Remember(warning, ClickButton(QStringLiteral("&Ja"))));
    AnswerModal(Remember(success, ClickButton(QStringLiteral("OK"))));

    Choose(QStringLiteral("ZEL-TYPE"));

    EXPECT_EQ(warning.Title, QStringLiteral("INIT ZEL-TYPE"));
    EXPECT_EQ(success.Text, DialogText(InitSuccessText));
    EXPECT_TRUE(Sim.HasWrittenImage());
    EXPECT_TRUE(Form().Modified());
    EXPECT_EQ(ScreenMarker(), ' ');
    EXPECT_EQ(Form().ScreenBitmap(), screen);
    EXPECT_EQ(DocumentBytes(Form().Document()), before);
}

TEST_F(MainFormCommandsTest, PortSelectionOffersTheOpenablePortsAndChangesThePort)
{
    TZELSimulator third;
    // A second simulator behind COM3 makes that port openable, so the dialog lists COM1 and COM3
    // and none of the ports whose link leads nowhere.
    LinkPort(3, third.SlavePath());
    Form().Port().SetPortNumber(3);
    QStringList listed;
    QString selected;
    AnswerModal([&](QWidget* window) {
        auto* list = window->findChild<QComboBox*>(QStringLiteral("ComPortComboBox"));
        for (int i = 0; i < list->count(); ++i)
            listed << list->itemText(i);
        selected = list->currentText();
        // Index 0 is COM1, so OK switches the port from 3 to 1.
        list->setCurrentIndex(0);
        ClickButton(QStringLiteral("OK"))(window);
    });

    Choose(QStringLiteral("&RS232-MODE"));

    EXPECT_EQ(listed, (QStringList {QStringLiteral("COM1"), QStringLiteral("COM3")}));
    EXPECT_EQ(selected, QStringLiteral("COM3"));
    EXPECT_EQ(Form().Port().PortNumber(), 1);
}

} // namespace
