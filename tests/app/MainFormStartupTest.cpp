/*
 * Tests the main form's start-up and exit through the MainFormTest fixture: Form() builds the
 * window in a test installation, DestroyForm() ends the run, and SettingsAfterExit() gives the
 * settings file's lines after a run. Answers to modal windows are queued with AnswerModal before
 * the call that shows them, because a modal window blocks that call until it is answered. The
 * tests cover the values taken with no settings file, how the port and data folder lines are read
 * and written back, lines carried through unread, errors reported at exit, the window's geometry
 * and font shrinking, the menus compared with the program's --help, and a title line too long for
 * its field.
 */
#include "tests/app/MainFormFixture.h"
#include "tests/common/FileAccessLimits.h"

#include "document/ZELFile.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <sys/stat.h>

namespace {

TEST_F(MainFormTest, StartsWithTheDefaultsWithoutASettingsFile)
{
    // The test depends on starting with no settings file, so it checks that instead of assuming
    // it.
    ASSERT_FALSE(std::filesystem::exists(SettingsFileName()));
    TMainForm& form = Form();
    EXPECT_EQ(form.Port().PortNumber(), 1);
    EXPECT_EQ(form.DataFolder(), Installation());
    EXPECT_EQ(form.CurrentFileName(), Installation() + "FILENAME.ZEL");
    EXPECT_EQ(form.DefaultFileName(), Installation() + "FILENAME.ZEL");
    EXPECT_FALSE(form.Modified());
    // With no settings the default program is still built, so the document holds data while the
    // form counts as unmodified.
    EXPECT_FALSE(form.Document().IsEmpty());

    TSettingsList defaults;
    ApplyDefaultSettings(defaults);
    EXPECT_EQ(form.Settings(), defaults);
    EXPECT_EQ(ScreenText(2, 1, 59), defaults[0]);
    EXPECT_EQ(ScreenPath(), Installation() + "FILENAME.ZEL");
    EXPECT_EQ(ScreenMarker(), ' ');
    ExpectBitmapShowsScreen();
}

TEST_F(MainFormTest, WritesTheWholeSettingsFileAtExit)
{
    Form();
    const TSettingsList written = SettingsAfterExit();
    TSettingsList expected;
    ApplyDefaultSettings(expected);
    // At exit the data folder line holds the installation folder, ending in a slash, and the port
    // line holds 1, whatever ApplyDefaultSettings put in those lines.
    SettingsLine(expected, DataFolderLine) = Installation();
    SettingsLine(expected, PortNumberLine) = "1";
    EXPECT_EQ(written, expected);
    const std::string bytes = ReadFileBytes(SettingsFileName());
    // Every line ends in CR LF, the last one too; a file whose last line lacked it would fail
    // here.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

// The old file stays, and the user learns why the settings were not kept.
TEST_F(MainFormTest, ASettingsFileThatCannotBeWrittenIsReportedAtExit)
{
    // A settings file exists before the run, so the test can check it is left byte for byte when
    // writing fails.
    WriteSettings([](TSettingsList& settings) { SettingsLine(settings, PortNumberLine) = "3"; });
    const std::string before = ReadFileBytes(SettingsFileName());
    Form();
    // The folder becomes read-only only after the form has started, so only the write at exit
    // fails.
    chmod(Installation().c_str(), 0555);
    TSeenWindow seen;
    // The message box appears during DestroyForm, so its answer is queued first.
    AnswerModal(Remember(seen, ClickButton(QStringLiteral("OK"))));
    {
        // Only DestroyForm runs inside this scope, where the 0555 folder denies the write; the
        // permissions are restored after the scope ends.
        TUnprivilegedFileAccess asUser;
        DestroyForm();
    }
    chmod(Installation().c_str(), 0755);
    ASSERT_TRUE(seen.Seen);
    EXPECT_EQ(seen.Title, QStringLiteral("EXIT"));
    EXPECT_EQ(seen.Text.toStdString(),
              "Die Einstellungsdatei " + SettingsFileName() + " lässt sich nicht schreiben: Permission denied");
    EXPECT_EQ(ReadFileBytes(SettingsFileName()), before);
}

TEST_F(MainFormTest, AnInstallationFolderThatCannotBeMadeIsReportedAtExit)
{
    // A plain file named "plain" makes the folder below it impossible to create, which gives the
    // "Not a directory" error.
    WriteFileBytes(InTemp("plain"), "x");
    SetInstallationFolder(InTemp("plain/zel10prog"));
    Form();
    TSeenWindow seen;
    AnswerModal(Remember(seen, ClickButton(QStringLiteral("OK"))));
    DestroyForm();
    ASSERT_TRUE(seen.Seen);
    EXPECT_EQ(seen.Title, QStringLiteral("EXIT"));
    EXPECT_EQ(seen.Text.toStdString(),
              "Der Einstellungsordner " + InTemp("plain/zel10prog/") + " lässt sich nicht anlegen: Not a directory");
}

// Line is what the settings file holds, Port the number the form takes from it, and Written the
// line it writes back at exit.
struct TPortLineRow {
    const char* Name;
    const char* Line;
    int32_t Port;
    const char* Written;
};

class MainFormPortLine : public MainFormTest, public testing::WithParamInterface<TPortLineRow> {};

TEST_P(MainFormPortLine, GivesThePortNumberAndIsWrittenBack)
{
    WriteSettings([](TSettingsList& settings) { SettingsLine(settings, PortNumberLine) = GetParam().Line; });
    EXPECT_EQ(Form().Port().PortNumber(), GetParam().Port);
    EXPECT_EQ(SettingsLine(SettingsAfterExit(), PortNumberLine), GetParam().Written);
}

// A line with letters or an empty line gives port 1; 12 lies outside the dialog's range but is
// still taken and written back unchanged.
INSTANTIATE_TEST_SUITE_P(Lines, MainFormPortLine,
                         testing::Values(TPortLineRow{"Letters", "COM", 1, "1"},
                                         TPortLineRow{"Empty", "", 1, "1"},
                                         TPortLineRow{"Three", "3", 3, "3"},
                                         TPortLineRow{"BeyondTheDialogsRange", "12", 12, "12"}),
                         [](const testing::TestParamInfo<TPortLineRow>& info) { return std::string(info.param.Name); });

TEST_F(MainFormTest, DataFolderLineWithoutTrailingSlashNamesThatFolder)
{
    const std::string folder = InTemp("daten");
    std::filesystem::create_directory(folder);
    WriteSettings([&](TSettingsList& settings) { SettingsLine(settings, DataFolderLine) = folder; });
    // The form adds the slash, so ".../daten" becomes ".../daten/", and the current file name is
    // built on it.
    EXPECT_EQ(Form().DataFolder(), folder + "/");
    EXPECT_EQ(Form().CurrentFileName(), folder + "/FILENAME.ZEL");
    EXPECT_EQ(SettingsLine(SettingsAfterExit(), DataFolderLine), folder + "/");
}

TEST_F(MainFormTest, DataFolderLineNamingNoFolderFallsBackToTheInstallation)
{
    // The line names a folder that was never created, so the installation folder takes its place,
    // also in the file written back.
    WriteSettings([&](TSettingsList& settings) { SettingsLine(settings, DataFolderLine) = InTemp("fehlt"); });
    EXPECT_EQ(Form().DataFolder(), Installation());
    EXPECT_EQ(SettingsLine(SettingsAfterExit(), DataFolderLine), Installation());
}

TEST_F(MainFormTest, LinesNotReadAreKeptThroughARun)
{
    WriteSettings([](TSettingsList& settings) {
        settings[25] = "eigene Zeile 25";
        settings[41] = "eigene Zeile 41";
    });
    const TSettingsList written = SettingsAfterExit();
    EXPECT_EQ(written[25], "eigene Zeile 25");
    EXPECT_EQ(written[41], "eigene Zeile 41");
}

TEST_F(MainFormTest, ClientAreaIsExactlyTheRenderedScreenAndTheWindowKeepsItsSize)
{
    TMainForm& form = Form();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The rendered screen's size in pixels is what the client area must measure.
    const QSize screen(form.Screen().PixelWidth(), form.Screen().PixelHeight());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ZEL10PROG"));
    EXPECT_EQ(form.ScreenBitmap().deviceIndependentSize().toSize(), screen);
    // The bitmap carries the window's device pixel ratio, so at ratios above 1 it is drawn at full
    // resolution instead of being scaled up.
    EXPECT_EQ(form.ScreenBitmap().devicePixelRatio(), form.devicePixelRatioF());
    // The central widget starts one pixel below the menu bar's bottom edge and has exactly the
    // screen's size.
    EXPECT_EQ(form.centralWidget()->geometry(), QRect(QPoint(0, form.menuBar()->geometry().bottom() + 1), screen));
    EXPECT_EQ(form.size(), QSize(screen.width(), form.centralWidget()->geometry().bottom() + 1));
    // Minimum and maximum both equal the size, so the window cannot be resized.
    EXPECT_EQ(form.minimumSize(), form.size());
    EXPECT_EQ(form.maximumSize(), form.size());
    // With WA_OpaquePaintEvent the widget paints every pixel itself and Qt does not clear its
    // background first.
    EXPECT_TRUE(form.centralWidget()->testAttribute(Qt::WA_OpaquePaintEvent));
}

// The test screen of 800 x 600 pixels is too small for the screen at its
// standard size.
TEST_F(MainFormTest, ShrinksTheScreenFontUntilTheWindowFitsASmallScreen)
{
    TMainForm& form = Form();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The framed window must fit the available geometry, the screen without panels, not the whole
    // screen.
    const QSize work = form.screen()->availableGeometry().size();
    const TDrawTextScreen standard;
    // If the standard screen already fitted, the test would not exercise the shrinking at all.
    ASSERT_GT(standard.PixelWidth(), work.width());

    // boundedTo keeps a size only if both sides fit: 790x610 against 800x570 becomes 790x570,
    // which differs, so it does not fit.
    const auto fits = [&](QSize size) { return size.boundedTo(work) == size; };
    EXPECT_LT(form.Screen().Data().FontSize(), standard.Data().FontSize());
    EXPECT_TRUE(fits(form.frameGeometry().size()));
    // No smaller than it must be: with the next font size the window would not fit.
    TDrawTextScreen larger;
    larger.Data().SetFontSize(form.Screen().Data().FontSize() + 1);
    // around is what the frame and the menu bar add to the screen; added to the next larger
    // screen, it gives the frame that font size would need.
    const QSize around = form.frameGeometry().size() - QSize(form.Screen().PixelWidth(), form.Screen().PixelHeight());
    EXPECT_FALSE(fits(QSize(larger.PixelWidth(), larger.PixelHeight()) + around));
    ExpectBitmapShowsScreen();
}

TEST_F(MainFormTest, PaintsTheBitmapAndNothingElse)
{
    TMainForm& form = Form();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage painted = form.centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grab of the central widget must equal the bitmap pixel for pixel.
    EXPECT_EQ(painted, form.ScreenBitmap().convertToFormat(QImage::Format_RGB32));
}

// Caption and shortcut of every menu item, in menu order; "" for no shortcut.
struct TMenuItem {
    // The caption keeps its & mnemonic as the action holds it.
    QString Caption;
    QString Shortcut;
};

QList<TMenuItem> ItemsOf(const QMenu* menu)
{
    QList<TMenuItem> items;
    for (const QAction* action : menu->actions())
        items.append({action->text(), action->shortcut().toString()});
    return items;
}

// operator== and PrintTo let gtest compare lists of TMenuItem and print them when they differ.
bool operator==(const TMenuItem& a, const TMenuItem& b)
{
    return a.Caption == b.Caption && a.Shortcut == b.Shortcut;
}

void PrintTo(const TMenuItem& item, std::ostream* out)
{
    *out << item.Caption.toStdString() << " " << item.Shortcut.toStdString();
}

TEST_F(MainFormTest, MenusHaveTheirItemsAndShortcutKeys)
{
    const QList<QAction*> menus = Form().menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&FILE"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&OPTION"));
    ASSERT_NE(menus[0]->menu(), nullptr);
    ASSERT_NE(menus[1]->menu(), nullptr);
    EXPECT_EQ(ItemsOf(menus[0]->menu()),
              (QList<TMenuItem>{{"&DUMP", "F5"}, {"&LOAD", ""}, {"&VERIFY", "F6"}, {"&SAVE", "F7"},
                                {"&READ", ""}, {"&INIT", ""}, {"&EXIT", ""}}));
    // The sixth item of FILE, INIT, holds a submenu of its own.
    const QMenu* init = menus[0]->menu()->actions()[5]->menu();
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(ItemsOf(init), (QList<TMenuItem>{{"ZEL10PROG", ""}, {"ZEL-TYPE", "F8"}}));
    EXPECT_EQ(ItemsOf(menus[1]->menu()),
              (QList<TMenuItem>{{"&RS232-MODE", ""}, {"&STATUS", "F9"}, {"&INFO", ""}}));
}

// "MENU > ITEM (KEY)" for every command of menu, in menu order.
QStringList CommandPaths(const QMenu* menu, const QString& path)
{
    // A submenu's caption is added to path and its items are listed below it, so the ZEL-TYPE item
    // gives "FILE > INIT > ZEL-TYPE (F8)".
    QStringList paths;
    for (const QAction* action : menu->actions()) {
        const QString item = path + QStringLiteral(" > ") + QString(action->text()).remove(u'&');
        if (action->menu())
            paths += CommandPaths(action->menu(), item);
        else if (action->shortcut().isEmpty())
            paths += item;
        else
            paths += item + QStringLiteral(" (") + action->shortcut().toString() + u')';
    }
    return paths;
}

// The terms of the list under "Befehle:" in the program's --help.
QStringList HelpCommands()
{
    QProcess program;
    // This runs the built executable itself, not a copy in the test installation.
    program.start(QStringLiteral(ZEL10PROG_EXECUTABLE), {QStringLiteral("--help")});
    EXPECT_TRUE(program.waitForFinished(20000));
    const QString help = QString::fromUtf8(program.readAllStandardOutput());
    QStringList terms;
    // Takes the text between the "Befehle:" line and the next blank line.
    const QString commands = help.section(QStringLiteral("\nBefehle:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    // Only lines indented by exactly two spaces start a term; the term ends at its first double
    // space, where its description begins.
    for (const QString& line : commands.split(u'\n'))
        if (line.startsWith(QStringLiteral("  ")) && line.size() > 2 && line[2] != u' ')
            terms += line.mid(2).section(QStringLiteral("  "), 0, 0);
    return terms;
}

// The help, and with it the manual page, names each command of the menu with
// its key, so that neither can fall behind the menu.
TEST_F(MainFormTest, HelpListsEveryMenuCommandWithItsKeyInMenuOrder)
{
    QStringList paths;
    for (const QAction* menu : Form().menuBar()->actions())
        paths += CommandPaths(menu->menu(), QString(menu->text()).remove(u'&'));
    // Both lists are joined into one string each, so a failure shows them side by side.
    EXPECT_EQ(HelpCommands().join(u'\n').toStdString(), paths.join(u'\n').toStdString());
}

TEST_F(MainFormTest, InfoShowsTheInfoDialog)
{
    TSeenWindow seen;
    // Escape closes the info dialog so that trigger returns.
    AnswerModal(Remember(seen, PressKey(Qt::Key_Escape)));
    // The third item of OPTION is INFO.
    QAction* info = Form().menuBar()->actions()[1]->menu()->actions()[2];
    info->trigger();
    EXPECT_EQ(seen.Title, QStringLiteral("INFO"));
}

TEST_F(MainFormTest, ShortcutKeyStartsItsCommand)
{
    TMainForm& form = Form();
    form.show();
    form.activateWindow();
    // The shortcut reaches the form only while its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    TSeenWindow seen;
    AnswerModal(Remember(seen, PressKey(Qt::Key_Escape)));
    // F7 is the shortcut of SAVE, so the SAVE window is the one answered.
    QTest::keyClick(&form, Qt::Key_F7);
    EXPECT_EQ(seen.Title, QStringLiteral("SAVE"));
}

// A settings line too long for its field makes the default program fail; the
// message names the line and the field.
std::string TitleTooLongText()
{
    return "Der angegebene Text ist zu lang.\nDie Einstellungsdatei " + SettingsFileName() +
           ", Zeile 1: zu lang für das Feld Titeltext";
}

class MainFormTooLongTitle : public MainFormTest {
protected:
    void SetUp() override
    {
        // Sixty characters are more than the title field takes; SetUp writes them before any test
        // creates the form.
        WriteSettings([](TSettingsList& settings) { settings[0] = std::string(60, 'T'); });
    }
};

TEST_F(MainFormTooLongTitle, StartUpReportsTheErrorAndOpensAllTheSame)
{
    TSeenWindow seen;
    // The error appears while the form is built, so it is answered before Form() is called.
    AnswerModal(Remember(seen, ClickButton(QStringLiteral("OK"))));
    TMainForm& form = Form();
    EXPECT_EQ(seen.Title, QStringLiteral("ZEL10PROG"));
    EXPECT_EQ(seen.Text.toStdString(), TitleTooLongText());
    // The default program fails, so no current file name is set and row 23 stays blank from column
    // 8 over 53 characters.
    EXPECT_EQ(form.CurrentFileName(), "");
    EXPECT_EQ(ScreenText(8, 23, 53), std::string(53, ' '));
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
}

TEST_F(MainFormTooLongTitle, InitFromTheMenuKeepsTheProgramAndReportsTheError)
{
    AnswerModal(ClickButton(QStringLiteral("OK")));
    TMainForm& form = Form();
    // A document unlike the default one, so the test can see that INIT leaves it alone.
    form.Document().NewDocument();
    form.Document().SetTitleText("Bisher");
    form.SetCurrentFileName(InTemp("BISHER.ZEL"));
    form.RefreshScreen();
    const std::string screenBefore = ScreenText(0, 1, 80) + ScreenText(0, 23, 80);

    TSeenWindow seen;
    AnswerModal(Remember(seen, ClickButton(QStringLiteral("OK"))));
    // The item reached is FILE > INIT > ZEL10PROG.
    QAction* zelxprog = form.menuBar()->actions()[0]->menu()->actions()[5]->menu()->actions()[0];
    zelxprog->trigger();
    EXPECT_EQ(seen.Text.toStdString(), TitleTooLongText());
    EXPECT_EQ(form.Document().GetTitleText(), "Bisher");
    EXPECT_EQ(form.CurrentFileName(), InTemp("BISHER.ZEL"));
    EXPECT_EQ(ScreenText(0, 1, 80) + ScreenText(0, 23, 80), screenBefore);
}

} // namespace
