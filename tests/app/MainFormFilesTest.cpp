/*
 * Tests the main window's file commands: the save question, SAVE, READ, EXIT and INIT. Each test
 * first queues answers to the modal windows it expects, in the order they will appear, and then
 * calls the command. The fixture's teardown fails the test if any queued answer was left unused.
 * Parameterised tables pair each answer sequence with the expected return value and file state.
 * Results are checked through the document bytes, the footer path on the screen model, the data
 * folder and the settings file written at exit.
 */
#include "tests/app/FileDialogList.h"
#include "tests/app/MainFormFixture.h"
#include "tests/common/DocumentFields.h"
#include "tests/common/FileAccessLimits.h"
#include "tests/common/GuiWait.h"

#include "document/ZELFile.h"

#include <QDateTime>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>

#include <cstring>
#include <filesystem>

namespace {

// Button captions as the German dialogs show them, with Qt's mnemonic ampersand where the button
// carries one.
const QString Yes = QStringLiteral("&Ja");
const QString No = QStringLiteral("&Nein");
const QString Cancel = QStringLiteral("Abbrechen");
const QString Ok = QStringLiteral("OK");

QString Q(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// A program file with its own title in folder/name.
std::string WriteProgramFile(const std::string& folder, const std::string& name, const std::string& title)
{
    // The folder is created first so that SaveToFile has a place to write; the full path is
    // returned for ChooseFile.
    std::filesystem::create_directories(folder);
    TZELFile document;
    document.NewDocument();
    document.SetTitleText(title);
    document.SaveToFile(folder + "/" + name);
    return folder + "/" + name;
}

// ---- the save question

TEST_F(MainFormTest, SaveQuestionIsNotAskedWithoutChanges)
{
    // No answer is queued, so an unmodified form must return true without opening any window.
    EXPECT_TRUE(Form().QuerySaveChanges(QStringLiteral("EXIT")));
}

TEST_F(MainFormTest, SaveQuestionNamesTheFile)
{
    // The command name passed in becomes the window title. Answering No lets the command go on but
    // leaves Modified set, because nothing was saved.
    Form().SetModified(true);
    TSeenWindow seen;
    AnswerModal(Remember(seen, ClickButton(No)));
    EXPECT_TRUE(Form().QuerySaveChanges(QStringLiteral("INIT ZEL10PROG")));
    EXPECT_EQ(seen.Title, QStringLiteral("INIT ZEL10PROG"));
    EXPECT_EQ(seen.Text, QString::fromUtf8("Die Datei FILENAME.ZEL wurde verändert.\n\n"
                                           "Möchten Sie die Änderungen jetzt speichern?"));
    EXPECT_TRUE(Form().Modified());
}

// Answer queues the replies, given the path to choose in a file dialog. GoesOn is the expected
// result of QuerySaveChanges. Saved says whether the file exists afterwards and Modified has been
// cleared.
struct TQuestionRow {
    const char* Name;
    std::function<void(const std::string& target)> Answer;
    bool GoesOn;
    bool Saved;
};

class MainFormSaveQuestion : public MainFormTest, public testing::WithParamInterface<TQuestionRow> {};

TEST_P(MainFormSaveQuestion, DecidesWhetherTheCommandGoesOn)
{
    Form().SetModified(true);
    const std::string target = InTemp("GESICHERT.ZEL");
    // The replies must be queued before the call, because the windows open inside
    // QuerySaveChanges.
    GetParam().Answer(target);
    EXPECT_EQ(Form().QuerySaveChanges(QStringLiteral("LOAD")), GetParam().GoesOn);
    EXPECT_EQ(std::filesystem::exists(target), GetParam().Saved);
    // Modified stays set exactly when nothing was saved.
    EXPECT_EQ(Form().Modified(), !GetParam().Saved);
}

// Escape and closing by the title bar count as Cancel and stop the command. Yes leads on to the
// SAVE file dialog, and only a completed save lets the command go on.
INSTANTIATE_TEST_SUITE_P(
    Answers, MainFormSaveQuestion,
    testing::Values(TQuestionRow{"No", [](const std::string&) { AnswerModal(ClickButton(No)); }, true, false},
                    TQuestionRow{"Cancel", [](const std::string&) { AnswerModal(ClickButton(Cancel)); }, false, false},
                    TQuestionRow{"Escape", [](const std::string&) { AnswerModal(PressKey(Qt::Key_Escape)); }, false, false},
                    TQuestionRow{"TitleBar", [](const std::string&) { AnswerModal(CloseWindow()); }, false, false},
                    TQuestionRow{"YesAndSaved",
                                 [](const std::string& target) {
                                     // Yes opens the file dialog, where the target is chosen. The
                                     // save succeeds, so the command goes on and Modified is
                                     // cleared.
                                     AnswerModal(ClickButton(Yes));
                                     AnswerModal(ChooseFile(Q(target)));
                                 },
                                 true, true},
                    TQuestionRow{"YesAndSaveCancelled",
                                 [](const std::string&) {
                                     // Escape in the file dialog abandons the save, so the command
                                     // stops even though Yes was clicked.
                                     AnswerModal(ClickButton(Yes));
                                     AnswerModal(PressKey(Qt::Key_Escape));
                                 },
                                 false, false}),
    [](const testing::TestParamInfo<TQuestionRow>& info) { return std::string(info.param.Name); });

// ---- SAVE

TEST_F(MainFormTest, SaveProposesTheDefaultFileInTheDataFolder)
{
    TSeenWindow seen;
    AnswerModal(Remember(seen, PressKey(Qt::Key_Escape)));
    // Escape in the file dialog makes SaveProgram return false without writing anything.
    EXPECT_FALSE(Form().SaveProgram());
    EXPECT_EQ(seen.Title, QStringLiteral("SAVE"));
    // The dialog's directory has no trailing slash, so one is appended to compare it with
    // Installation().
    EXPECT_EQ(seen.Directory + "/", Q(Installation()));
    EXPECT_EQ(seen.FileName, QStringLiteral("FILENAME.ZEL"));
    EXPECT_FALSE(std::filesystem::exists(Installation() + "FILENAME.ZEL"));
}

TEST_F(MainFormTest, SaveWritesTheProgramAndTakesTheFilesName)
{
    TMainForm& form = Form();
    form.SetModified(true);
    const std::string folder = InTemp("ablage");
    std::filesystem::create_directory(folder);
    // The chosen name has no extension; the file is expected under the name with .ZEL added.
    AnswerModal(ChooseFile(Q(folder + "/ANLAGE")));
    EXPECT_TRUE(form.SaveProgram());
    const std::string saved = folder + "/ANLAGE.ZEL";
    // The file must hold exactly the bytes of the form's document.
    EXPECT_EQ(ReadFileBytes(saved), DocumentBytes(form.Document()));
    EXPECT_EQ(form.CurrentFileName(), saved);
    // The data folder follows the folder of the saved file, with its trailing slash.
    EXPECT_EQ(form.DataFolder(), folder + "/");
    EXPECT_FALSE(form.Modified());
    EXPECT_EQ(ScreenPath(), saved);
    // The marker column just left of the footer path is blank once the program is saved.
    EXPECT_EQ(ScreenMarker(), ' ');
    ExpectBitmapShowsScreen();
}

TEST_F(MainFormTest, SaveOverAnExistingFileAsksFirst)
{
    const std::string existing = InTemp("DA.ZEL");
    WriteFileBytes(existing, "alt");
    TSeenWindow question;
    // The answers are consumed in order. The file dialog picks the existing file, Escape declines
    // the replace question, and a second Escape then cancels the file dialog that is shown again.
    AnswerModal(ChooseFile(Q(existing)));
    AnswerModal(Remember(question, PressKey(Qt::Key_Escape))); // do not replace
    AnswerModal(PressKey(Qt::Key_Escape)); // cancel the save dialog
    EXPECT_FALSE(Form().SaveProgram());
    EXPECT_EQ(ReadFileBytes(existing), "alt");
    // The question comes in German like the rest of the program.
    EXPECT_TRUE(question.Text.contains(QStringLiteral("existiert bereits"))) << question.Text.toStdString();
}

// Prepare sets up the failure inside the temp folder and returns the path to choose in the file
// dialog. It may fill limit with a size limit that must be in effect during the save. Failure is
// the phrase after the file name on the first line of the message.
struct TSaveFailureRow {
    const char* Name;
    // Prepares the failure; returns the path to choose and what must stay in
    // effect while saving.
    std::function<std::string(const std::string& temp, std::unique_ptr<TFileSizeLimit>& limit)> Prepare;
    const char* Failure;
    int Error; // the system's reason named on the second line
};

class MainFormSaveFailure : public MainFormTest, public testing::WithParamInterface<TSaveFailureRow> {};

TEST_P(MainFormSaveFailure, NamesTheFileAndKeepsTheFileState)
{
    TMainForm& form = Form();
    form.SetModified(true);
    const std::string before = form.CurrentFileName();
    // Held here so that a size limit from Prepare lasts through SaveProgram. Resetting it right
    // afterwards keeps the limit away from the checks and teardown.
    std::unique_ptr<TFileSizeLimit> limit;
    // InTemp with an empty name gives the folder prefix, to which Prepare appends its own names.
    const std::string target = GetParam().Prepare(InTemp(""), limit);
    TSeenWindow seen;
    AnswerModal(ChooseFile(Q(target)));
    AnswerModal(Remember(seen, ClickButton(Ok)));
    const bool saved = form.SaveProgram();
    limit.reset();
    EXPECT_FALSE(saved);
    EXPECT_EQ(seen.Title, QStringLiteral("SAVE"));
    // The message has two lines. For FolderIsAPlainFile it reads "Die Datei NEU.ZEL konnte nicht
    // erzeugt werden." followed by the chosen path, ": " and strerror(ENOTDIR).
    EXPECT_EQ(seen.Text, QStringLiteral("Die Datei NEU.ZEL ") + QString::fromUtf8(GetParam().Failure) + "\n" +
                             Q(target + ": " + std::strerror(GetParam().Error)));
    EXPECT_TRUE(form.Modified());
    // A failed save leaves the file name and data folder as they were.
    EXPECT_EQ(form.CurrentFileName(), before);
    EXPECT_EQ(form.DataFolder(), Installation());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, MainFormSaveFailure,
    testing::Values(TSaveFailureRow{"FolderIsAPlainFile",
                                    [](const std::string& temp, std::unique_ptr<TFileSizeLimit>&) {
                                        // A plain file stands where a folder is expected, so
                                        // creating NEU.ZEL below it fails with ENOTDIR.
                                        WriteFileBytes(temp + "datei", "kein Ordner");
                                        return temp + "datei/NEU.ZEL";
                                    },
                                    "konnte nicht erzeugt werden.", ENOTDIR},
                    TSaveFailureRow{"DiskFull",
                                    [](const std::string& temp, std::unique_ptr<TFileSizeLimit>& limit) {
                                        // With file sizes limited to 4096 bytes the file can be
                                        // created, but writing the program fails with EFBIG. The
                                        // message therefore uses the phrase for a failed save, not
                                        // for a failed create.
                                        limit = std::make_unique<TFileSizeLimit>(4096);
                                        return temp + "NEU.ZEL";
                                    },
                                    "konnte nicht gespeichert werden.", EFBIG}),
    [](const testing::TestParamInfo<TSaveFailureRow>& info) { return std::string(info.param.Name); });

// ---- READ

TEST_F(MainFormTest, ReadOpensInTheDataFolderWithoutAName)
{
    TSeenWindow seen;
    AnswerModal(Remember(seen, PressKey(Qt::Key_Escape)));
    // Document bytes taken beforehand show that a cancelled READ changed nothing.
    const std::string before = DocumentBytes(Form().Document());
    Form().ReadProgram();
    EXPECT_EQ(seen.Title, QStringLiteral("READ"));
    EXPECT_EQ(seen.Directory + "/", Q(Installation()));
    // Unlike SAVE, READ proposes no file name.
    EXPECT_EQ(seen.FileName, QString());
    EXPECT_EQ(DocumentBytes(Form().Document()), before);
}

TEST_F(MainFormTest, ReadOfAFileInAnotherFolderMovesTheDataFolder)
{
    const std::string folder = InTemp("anderswo");
    const std::string file = WriteProgramFile(folder, "ANLAGE.ZEL", "Anlage Nord");
    TMainForm& form = Form();
    AnswerModal(ChooseFile(Q(file)));
    form.ReadProgram();
    EXPECT_EQ(form.Document().GetTitleText(), "Anlage Nord");
    EXPECT_EQ(form.CurrentFileName(), file);
    EXPECT_EQ(form.DataFolder(), folder + "/");
    EXPECT_FALSE(form.Modified());
    // The footer shows the path that was read.
    EXPECT_EQ(ScreenPath(), file);
    ExpectBitmapShowsScreen();

    TSeenWindow next;
    // The next READ opens its dialog in the new data folder. Destroying the form then writes that
    // folder to the settings file.
    AnswerModal(Remember(next, PressKey(Qt::Key_Escape)));
    form.ReadProgram();
    EXPECT_EQ(next.Directory + "/", Q(folder + "/"));
    EXPECT_EQ(SettingsLine(SettingsAfterExit(), DataFolderLine), folder + "/");
}

// Qt's own texts in the file list are German, and so are sizes, dates and
// file types, whatever the desktop's locale; a program file is one by name.
TEST_F(MainFormTest, ReadListsFilesInGerman)
{
    // The German headers come from Qt's translation file, so without it the expected texts cannot
    // appear.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's German translations are not installed (qt6-translations-l10n)";
    QFile file(Q(InTemp("PROG.ZEL")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Exactly 100 bytes, so the size column has a known text.
    for (int i = 0; i < 100; ++i)
        file.putChar(static_cast<char>(i));
    file.flush(); // so that no later write moves the time
    // A fixed modification time gives the date column a known text.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2025, 12, 3), QTime(14, 5)), QFileDevice::FileModificationTime));
    file.close();
    QStringList headers;
    QStringList row;
    AnswerModal([&](QWidget* window) {
        // The list may fill only after the dialog appears. The answer processes events until the
        // file's row is present, reads the headers and the row, and then closes the dialog with
        // Escape.
        EXPECT_TRUE(WaitProcessingEvents([&] { return !ListedRow(FileList(window), QStringLiteral("PROG.ZEL")).isEmpty(); }));
        headers = ColumnHeaders(FileList(window));
        row = ListedRow(FileList(window), QStringLiteral("PROG.ZEL"));
        PressKey(Qt::Key_Escape)(window);
    });

    Form().ReadProgram();

    EXPECT_EQ(headers.join(QLatin1Char('|')).toStdString(), "Name|Größe|Typ|Änderungsdatum");
    // The type column names the file a program file because of its name, whatever its content.
    EXPECT_EQ(row.join(QLatin1Char('|')).toStdString(), "PROG.ZEL|100 Bytes|Programm-Datei|03.12.25 14:05");
}

TEST_F(MainFormTest, ReadWithChangesAsksFirstAndCancelEndsIt)
{
    Form().SetModified(true);
    TSeenWindow seen;
    // With changes READ first asks the save question under its own title. Cancel ends the command
    // there, so no file dialog answer is queued.
    AnswerModal(Remember(seen, ClickButton(Cancel)));
    Form().ReadProgram();
    EXPECT_EQ(seen.Title, QStringLiteral("READ"));
    EXPECT_TRUE(Form().Modified());
}

// Prepare creates the bad file at the given path. Unprivileged runs ReadProgram under
// TUnprivilegedFileAccess. Failure is the phrase after the file name on the first line.
struct TReadFailureRow {
    const char* Name;
    std::function<void(const std::string& file)> Prepare;
    bool Unprivileged;
    const char* Failure;
    std::string Reason; // after the path on the second line; "" for the path alone
};

class MainFormReadFailure : public MainFormTest, public testing::WithParamInterface<TReadFailureRow> {};

TEST_P(MainFormReadFailure, KeepsThePreviousProgramAndNamesTheFile)
{
    TMainForm& form = Form();
    form.SetModified(true);
    const std::string file = InTemp("KAPUTT.ZEL");
    GetParam().Prepare(file);
    const std::string document = DocumentBytes(form.Document());
    const std::string screenPath = ScreenPath();

    TSeenWindow seen;
    // No to the save question, then the bad file in the file dialog, then OK on the error message.
    AnswerModal(ClickButton(No));
    AnswerModal(ChooseFile(Q(file)));
    AnswerModal(Remember(seen, ClickButton(Ok)));
    {
        // Permission bits alone do not stop a privileged process, so the unreadable case reads
        // without privileges. The scope ends right after ReadProgram, so later checks run with
        // normal access.
        std::unique_ptr<TUnprivilegedFileAccess> unprivileged;
        if (GetParam().Unprivileged)
            unprivileged = std::make_unique<TUnprivilegedFileAccess>();
        form.ReadProgram();
    }
    EXPECT_EQ(seen.Title, QStringLiteral("READ"));
    const std::string detail = GetParam().Reason.empty() ? file : file + ": " + GetParam().Reason;
    EXPECT_EQ(seen.Text, QStringLiteral("Die Datei KAPUTT.ZEL ") + QString::fromUtf8(GetParam().Failure) + "\n" +
                             Q(detail));
    EXPECT_EQ(DocumentBytes(form.Document()), document);
    // The file name is still the default one, and Modified stays set because No saved nothing.
    EXPECT_EQ(form.CurrentFileName(), Installation() + "FILENAME.ZEL");
    EXPECT_EQ(form.DataFolder(), Installation());
    EXPECT_TRUE(form.Modified());
    EXPECT_EQ(ScreenPath(), screenPath);
}

// A 100-byte file is opened but rejected by its size. A file with no permissions fails to open
// with EACCES. A FIFO fails to open with a reason of its own and no system error text.
INSTANTIATE_TEST_SUITE_P(
    Failures, MainFormReadFailure,
    testing::Values(TReadFailureRow{"HundredBytes",
                                    [](const std::string& file) { WriteFileBytes(file, std::string(100, 'x')); },
                                    false, "hat ein ungültiges Format.",
                                    "Größe 100 Bytes, erwartet 17847 bis 115027 Bytes"},
                    TReadFailureRow{"NotReadable",
                                    [](const std::string& file) {
                                        WriteProgramFile(ExtractFilePath(file), ExtractFileName(file), "Gesperrt");
                                        // Removing every permission makes the open fail for the
                                        // unprivileged reader.
                                        std::filesystem::permissions(file, std::filesystem::perms::none);
                                    },
                                    true, "konnte nicht geöffnet werden.", std::strerror(EACCES)},
                    TReadFailureRow{"Fifo", [](const std::string& file) { mkfifo(file.c_str(), 0666); }, false,
                                    "konnte nicht geöffnet werden.", "keine gewöhnliche Datei"}),
    [](const testing::TestParamInfo<TReadFailureRow>& info) { return std::string(info.param.Name); });

// ---- EXIT and INIT ZEL10PROG

struct TExitRow {
    // Answer queues the replies to the save question and any following windows, given the temp
    // folder prefix. Closes is whether the window must be hidden afterwards.
    const char* Name;
    std::function<void(const std::string& temp)> Answer;
    bool Closes;
};

class MainFormExit : public MainFormTest, public testing::WithParamInterface<TExitRow> {};

TEST_P(MainFormExit, WithChangesClosesOnlyWhenAllowed)
{
    TMainForm& form = Form();
    // The window is shown so that isVisible reports whether the exit closed it.
    form.show();
    form.SetModified(true);
    GetParam().Answer(InTemp(""));
    // The seventh action of the first menu is taken to be EXIT; triggering it runs the window's
    // close path, including the save question.
    QAction* exit = form.menuBar()->actions()[0]->menu()->actions()[6];
    exit->trigger();
    EXPECT_EQ(form.isVisible(), !GetParam().Closes);
}

// Only No lets the window close. Cancel, a cancelled save and a failed save all keep it open.
INSTANTIATE_TEST_SUITE_P(
    Answers, MainFormExit,
    testing::Values(TExitRow{"Cancel", [](const std::string&) { AnswerModal(ClickButton(Cancel)); }, false},
                    TExitRow{"No", [](const std::string&) { AnswerModal(ClickButton(No)); }, true},
                    TExitRow{"YesAndSaveCancelled",
                             [](const std::string&) {
                                 AnswerModal(ClickButton(Yes));
                                 AnswerModal(PressKey(Qt::Key_Escape));
                             },
                             false},
                    TExitRow{"YesAndSaveFailed",
                             [](const std::string& temp) {
                                 // The save below a plain file fails; OK dismisses its error and
                                 // the exit is stopped.
                                 WriteFileBytes(temp + "datei", "kein Ordner");
                                 AnswerModal(ClickButton(Yes));
                                 AnswerModal(ChooseFile(Q(temp + "datei/NEU.ZEL")));
                                 AnswerModal(ClickButton(Ok));
                             },
                             false}),
    [](const testing::TestParamInfo<TExitRow>& info) { return std::string(info.param.Name); });

TEST_F(MainFormTest, ExitWithoutChangesClosesAtOnce)
{
    Form().show();
    // Without changes no question is asked and close succeeds at once.
    EXPECT_TRUE(Form().close());
    EXPECT_FALSE(Form().isVisible());
}

TEST_F(MainFormTest, InitAfterChangesAsksAndBuildsTheDefaultProgram)
{
    TMainForm& form = Form();
    form.Document().SetTitleText("Geladen");
    form.SetCurrentFileName(InTemp("ANDERS.ZEL"));
    form.SetModified(true);

    // Cancel keeps the loaded program and its changes.
    AnswerModal(ClickButton(Cancel));
    form.InitProgram();
    EXPECT_EQ(form.Document().GetTitleText(), "Geladen");
    EXPECT_TRUE(form.Modified());

    // No discards the changes and builds the default program.
    AnswerModal(ClickButton(No));
    form.InitProgram();
    TSettingsList defaults;
    ApplyDefaultSettings(defaults);
    // The expected title is the first default settings entry with its trailing blanks removed.
    std::string title = defaults[0];
    TrimRightChar(title, ' ');
    EXPECT_EQ(form.Document().GetTitleText(), title);
    // The file name returns to the default, and the footer shows it.
    EXPECT_EQ(form.CurrentFileName(), form.DefaultFileName());
    EXPECT_FALSE(form.Modified());
    EXPECT_EQ(ScreenPath(), form.DefaultFileName());
}

} // namespace
