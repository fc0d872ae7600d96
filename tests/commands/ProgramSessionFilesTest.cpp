/*
 * Tests the program session's file flows: the save question asked before a command replaces a
 * changed program, SAVE, READ, INIT ZEL10PROG, and a program arriving from the controller. Each
 * test starts the session through the fixture, which clears what start-up showed. It then queues
 * the user's answers in the scripted UI, runs one flow, and compares the recorded event lines, the
 * files on disk, the document bytes, the current file name, the data folder and the modified flag.
 * Parameterised suites run one flow over table rows named by their Name field. Failure rows
 * prepare a bad file or an access limit before the flow, so the error text and the unchanged
 * session can be checked.
 */
#include "tests/commands/ProgramSessionFixture.h"
#include "tests/common/DefaultSettings.h"
#include "tests/common/FileAccessLimits.h"
#include "tests/common/RowName.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace {

// The question as worded for a start-up file name of FILENAME.ZEL; expected events put their
// caption in front of it.
const char* const SaveQuestion = "Die Datei FILENAME.ZEL wurde verändert.\r\rMöchten Sie die Änderungen jetzt speichern?";

// A program file with its own title in folder/name.
std::string WriteProgramFile(const std::string& folder, const std::string& name, const std::string& title)
{
    // Missing folders are created first, so a nested folder name works; the file is a new document
    // that differs only by its title, and the path written is returned.
    std::filesystem::create_directories(FilePath(folder));
    TZELFile document;
    document.NewDocument();
    document.SetTitleText(title);
    document.SaveToFile(folder + "/" + name);
    return folder + "/" + name;
}

// ---- the save guard

TEST_F(ProgramSessionTest, SaveGuardDoesNotAskWithoutChanges)
{
    // A freshly started session is not modified, so the guard returns true without showing any
    // dialog.
    Start();
    EXPECT_TRUE(Session.QuerySaveChanges("LOAD"));
    EXPECT_EQ(UI.Events, TEvents {});
}

// One row per answer to the question: GoesOn is what QuerySaveChanges must return, and Saved tells
// whether the target must exist and the modified flag be cleared afterwards.
struct TGuardRow {
    const char* Name;
    TSaveAnswer Answer;
    bool SaveChosen; // after Yes: a file is chosen in SAVE's dialog, else it is cancelled
    bool GoesOn;
    bool Saved;
};

class ProgramSessionGuard : public ProgramSessionTest, public testing::WithParamInterface<TGuardRow> {};

TEST_P(ProgramSessionGuard, DecidesWhetherTheCommandGoesOn)
{
    Start();
    Session.SetModified(true);
    const std::string target = InTemp("GESICHERT.ZEL");
    // Only Yes leads to SAVE's file dialog, so a file answer is queued only then; an answer left
    // unused would fail the fixture's TearDown check.
    UI.SaveAnswers.push_back(GetParam().Answer);
    if (GetParam().Answer == TSaveAnswer::Yes)
        UI.SaveFiles.push_back(GetParam().SaveChosen ? target : "");

    EXPECT_EQ(Session.QuerySaveChanges("READ"), GetParam().GoesOn);

    // READ is only the caption handed through to the question.
    TEvents expected {"AskSaveChanges READ: " + std::string(SaveQuestion)};
    if (GetParam().Answer == TSaveAnswer::Yes)
        expected.push_back("ChooseSaveFile SAVE " + Installation() + "FILENAME.ZEL");
    if (GetParam().Saved)
        expected.push_back("ScreenChanged");
    EXPECT_EQ(UI.Events, expected);
    // Saving both writes the target and clears the modified flag; when the save dialog is
    // cancelled, neither happens and the guard returns false, so the command stops.
    EXPECT_EQ(std::filesystem::exists(FilePath(target)), GetParam().Saved);
    EXPECT_EQ(Session.Modified(), !GetParam().Saved);
}

// No goes on without saving, Cancel stops, Yes with a chosen file saves and goes on, and Yes with
// the save dialog cancelled stops just as Cancel does.
INSTANTIATE_TEST_SUITE_P(Answers, ProgramSessionGuard,
                         testing::Values(TGuardRow {"No", TSaveAnswer::No, false, true, false},
                                         TGuardRow {"Cancel", TSaveAnswer::Cancel, false, false, false},
                                         TGuardRow {"YesAndSaved", TSaveAnswer::Yes, true, true, true},
                                         TGuardRow {"YesAndSaveCancelled", TSaveAnswer::Yes, false, false, false}),
                         RowName());

// QueryExit asks the same question under the caption EXIT. Cancel gives false. No gives true
// without saving, so the program stays modified and the next call asks again.
TEST_F(ProgramSessionTest, ExitAsksUnderItsOwnCaption)
{
    Start();
    Session.SetModified(true);
    UI.SaveAnswers.push_back(TSaveAnswer::Cancel);
    EXPECT_FALSE(Session.QueryExit());
    UI.SaveAnswers.push_back(TSaveAnswer::No);
    EXPECT_TRUE(Session.QueryExit());
    const std::string question = "AskSaveChanges EXIT: " + std::string(SaveQuestion);
    EXPECT_EQ(UI.Events, (TEvents {question, question}));
}

// ---- SAVE

TEST_F(ProgramSessionTest, SaveWritesTheProgramAndTakesTheFilesName)
{
    Start();
    Session.SetModified(true);
    const std::string folder = InTemp("ablage");
    std::filesystem::create_directory(FilePath(folder));
    // The chosen file lies in a folder other than the installation, so the test can see the data
    // folder follow the saved file.
    UI.SaveFiles.push_back(folder + "/ANLAGE.ZEL");

    EXPECT_TRUE(Session.SaveProgram());
    EXPECT_EQ(UI.Events, (TEvents {"ChooseSaveFile SAVE " + Installation() + "FILENAME.ZEL", "ScreenChanged"}));
    // The bytes written must equal the in-memory document's serialised form.
    EXPECT_EQ(ReadFileBytes(folder + "/ANLAGE.ZEL"), DocumentBytes(Session.Document()));
    EXPECT_EQ(Session.CurrentFileName(), folder + "/ANLAGE.ZEL");
    // The data folder becomes the saved file's folder, with a trailing "/".
    EXPECT_EQ(Session.DataFolder(), folder + "/");
    EXPECT_FALSE(Session.Modified());
}

TEST_F(ProgramSessionTest, SaveCancelledChangesNothing)
{
    Start();
    Session.SetModified(true);
    // An empty answer is how the dialog reports a cancel.
    UI.SaveFiles.push_back("");
    EXPECT_FALSE(Session.SaveProgram());
    EXPECT_EQ(UI.Events, TEvents {"ChooseSaveFile SAVE " + Installation() + "FILENAME.ZEL"});
    EXPECT_TRUE(Session.Modified());
    EXPECT_EQ(Session.CurrentFileName(), Installation() + "FILENAME.ZEL");
    // Nothing is written to the proposed default path either.
    EXPECT_FALSE(std::filesystem::exists(FilePath(Installation() + "FILENAME.ZEL")));
}

struct TSaveFailureRow {
    const char* Name;
    // Prepares the failure; returns the path to choose and sets what must
    // stay in effect while saving.
    std::function<std::string(const std::string& temp, std::unique_ptr<TFileSizeLimit>& limit)> Prepare;
    // The phrase that follows the file's base name on the message's first line.
    const char* Failure;
    int Error; // the system's reason named on the second line
};

class ProgramSessionSaveFailure : public ProgramSessionTest, public testing::WithParamInterface<TSaveFailureRow> {};

TEST_P(ProgramSessionSaveFailure, NamesTheFileAndTheReasonAndChangesNothing)
{
    Start();
    Session.SetModified(true);
    std::unique_ptr<TFileSizeLimit> limit;
    // Prepare sets up the failure and may hand back a size limit; the limit object lives only
    // around SaveProgram and is released before the assertions.
    const std::string target = GetParam().Prepare(InTemp(""), limit);
    UI.SaveFiles.push_back(target);
    const bool saved = Session.SaveProgram();
    limit.reset();

    EXPECT_FALSE(saved);
    // The first line names only the base name NEU.ZEL; after "\r" come the full chosen path and
    // the system's text for the error number.
    EXPECT_EQ(UI.Events, (TEvents {"ChooseSaveFile SAVE " + Installation() + "FILENAME.ZEL",
                                   "ShowMessage SAVE Error: Die Datei NEU.ZEL " + std::string(GetParam().Failure) +
                                       "\r" + target + ": " + std::strerror(GetParam().Error)}));
    EXPECT_TRUE(Session.Modified());
    // A failed save keeps the old file name, the data folder and the modified flag.
    EXPECT_EQ(Session.CurrentFileName(), Installation() + "FILENAME.ZEL");
    EXPECT_EQ(Session.DataFolder(), Installation());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ProgramSessionSaveFailure,
    testing::Values(TSaveFailureRow {"FolderIsAPlainFile",
                                     [](const std::string& temp, std::unique_ptr<TFileSizeLimit>&) {
                                         // A plain file stands where the path needs a folder, so
                                         // creating NEU.ZEL below it fails with ENOTDIR.
                                         WriteFileBytes(temp + "datei", "kein Ordner");
                                         return temp + "datei/NEU.ZEL";
                                     },
                                     "konnte nicht erzeugt werden.", ENOTDIR},
                    TSaveFailureRow {"DiskFull",
                                     [](const std::string& temp, std::unique_ptr<TFileSizeLimit>& limit) {
                                         // A 4096-byte file size limit lets NEU.ZEL be created but
                                         // stops the program's bytes from being written, so the
                                         // message reports a failed save with EFBIG rather than a
                                         // failed creation.
                                         limit = std::make_unique<TFileSizeLimit>(4096);
                                         return temp + "NEU.ZEL";
                                     },
                                     "konnte nicht gespeichert werden.", EFBIG}),
    RowName());

// ---- READ

TEST_F(ProgramSessionTest, ReadOfAFileInAnotherFolderTakesItAndMovesTheDataFolder)
{
    Start();
    const std::string folder = InTemp("anderswo");
    const std::string file = WriteProgramFile(folder, "ANLAGE.ZEL", "Anlage Nord");
    // The session is not modified, so READ goes straight to the file dialog, which opens in the
    // current data folder (the installation).
    UI.OpenFiles.push_back(file);

    Session.ReadProgram();
    EXPECT_EQ(UI.Events, (TEvents {"ChooseOpenFile READ " + Installation(), "ScreenChanged"}));
    EXPECT_EQ(DocumentBytes(Session.Document()), ReadFileBytes(file));
    EXPECT_EQ(Session.CurrentFileName(), file);
    // Reading moves the data folder to the read file's folder, just as SAVE does.
    EXPECT_EQ(Session.DataFolder(), folder + "/");
    EXPECT_FALSE(Session.Modified());
}

struct TReadFailureRow {
    const char* Name;
    std::function<void(const std::string& file)> Prepare;
    // Whether ReadProgram runs inside a TUnprivilegedFileAccess scope; only the row that removes
    // all permissions sets it.
    bool Unprivileged;
    const char* Failure;
    std::string Reason; // after the path on the second line
};

class ProgramSessionReadFailure : public ProgramSessionTest, public testing::WithParamInterface<TReadFailureRow> {};

TEST_P(ProgramSessionReadFailure, NamesTheFileAndTheReasonAndKeepsTheProgram)
{
    Start();
    Session.SetModified(true);
    // The session is marked modified so the question comes first; No lets the read go on without
    // saving, and then the dialog returns the prepared file.
    const std::string file = InTemp("KAPUTT.ZEL");
    GetParam().Prepare(file);
    const std::string before = DocumentBytes(Session.Document());
    UI.SaveAnswers.push_back(TSaveAnswer::No);
    UI.OpenFiles.push_back(file);
    {
        // The block ends the unprivileged scope right after the read, before the assertions read
        // anything back.
        std::unique_ptr<TUnprivilegedFileAccess> unprivileged;
        if (GetParam().Unprivileged)
            unprivileged = std::make_unique<TUnprivilegedFileAccess>();
        Session.ReadProgram();
    }

    EXPECT_EQ(UI.Events, (TEvents {"AskSaveChanges READ: " + std::string(SaveQuestion),
                                   "ChooseOpenFile READ " + Installation(),
                                   "ShowMessage READ Error: Die Datei KAPUTT.ZEL " + std::string(GetParam().Failure) +
                                       "\r" + file + ": " + GetParam().Reason}));
    // A failed read keeps the document bytes, the file name, the data folder and the modified
    // flag.
    EXPECT_EQ(DocumentBytes(Session.Document()), before);
    EXPECT_EQ(Session.CurrentFileName(), Installation() + "FILENAME.ZEL");
    EXPECT_EQ(Session.DataFolder(), Installation());
    EXPECT_TRUE(Session.Modified());
}

// A 100-byte file lies outside the size range the reader accepts and is refused as a bad format,
// with the range named. A file without permissions fails on opening with EACCES. A FIFO is refused
// as not being a regular file.
INSTANTIATE_TEST_SUITE_P(
    Failures, ProgramSessionReadFailure,
    testing::Values(TReadFailureRow {"HundredBytes",
                                     [](const std::string& file) { WriteFileBytes(file, std::string(100, 'x')); },
                                     false, "hat ein ungültiges Format.",
                                     "Größe 100 Bytes, erwartet 17847 bis 115027 Bytes"},
                    TReadFailureRow {"NotReadable",
                                     [](const std::string& file) {
                                         // A valid program is written first, so only the removed
                                         // permissions can make the read fail.
                                         WriteProgramFile(ExtractFilePath(file), ExtractFileName(file), "Gesperrt");
                                         std::filesystem::permissions(FilePath(file), std::filesystem::perms::none);
                                     },
                                     true, "konnte nicht geöffnet werden.", std::strerror(EACCES)},
                    TReadFailureRow {"Fifo", [](const std::string& file) { mkfifo(file.c_str(), 0666); }, false,
                                     "konnte nicht geöffnet werden.", "keine gewöhnliche Datei"}),
    RowName());

struct TReadCancelRow {
    const char* Name;
    TSaveAnswer Answer; // to the save guard
    bool Chooses;       // the file dialog comes, and is cancelled
};

class ProgramSessionReadCancel : public ProgramSessionTest, public testing::WithParamInterface<TReadCancelRow> {};

TEST_P(ProgramSessionReadCancel, KeepsTheProgram)
{
    Start();
    // The title makes the kept document differ from the default one, so unchanged bytes show that
    // nothing was replaced.
    Session.Document().SetTitleText("Bisher");
    Session.SetModified(true);
    const std::string before = DocumentBytes(Session.Document());
    // Cancel at the question stops before the file dialog, so a file answer is queued only for the
    // row that answers No.
    UI.SaveAnswers.push_back(GetParam().Answer);
    if (GetParam().Chooses)
        UI.OpenFiles.push_back("");

    Session.ReadProgram();
    TEvents expected {"AskSaveChanges READ: " + std::string(SaveQuestion)};
    if (GetParam().Chooses)
        expected.push_back("ChooseOpenFile READ " + Installation());
    EXPECT_EQ(UI.Events, expected);
    EXPECT_EQ(DocumentBytes(Session.Document()), before);
    EXPECT_EQ(Session.CurrentFileName(), Installation() + "FILENAME.ZEL");
    EXPECT_TRUE(Session.Modified());
}

INSTANTIATE_TEST_SUITE_P(Cancels, ProgramSessionReadCancel,
                         testing::Values(TReadCancelRow {"AtTheSaveGuard", TSaveAnswer::Cancel, false},
                                         TReadCancelRow {"AtTheFileDialog", TSaveAnswer::No, true}),
                         RowName());

// ---- INIT ZEL10PROG and LOAD's new program

TEST_F(ProgramSessionTest, InitReplacesTheProgramAndItsFileName)
{
    // Port 4 in the settings file; the rebuilt default program must carry it.
    WriteSettings([](TSettingsList& settings) { SettingsLine(settings, PortNumberLine) = "4"; });
    Start();
    Session.Document().SetTitleText("Geladen");
    // Another file name, so the question names ANDERS.ZEL and the test can see INIT reset the name
    // to the default one.
    Session.SetCurrentFileName(InTemp("ANDERS.ZEL"));
    Session.SetModified(true);
    UI.SaveAnswers.push_back(TSaveAnswer::No);

    EXPECT_TRUE(Session.InitProgram());
    // The question is built from the current file's base name and INIT's own caption.
    EXPECT_EQ(UI.Events, (TEvents {"AskSaveChanges INIT ZEL10PROG: Die Datei ANDERS.ZEL wurde verändert.\r\r"
                                   "Möchten Sie die Änderungen jetzt speichern?",
                                   "ScreenChanged"}));
    // The expected program is built from the same settings and port, at the fixed clock.
    TSettingsList settings = DefaultSettings();
    SettingsLine(settings, PortNumberLine) = "4";
    EXPECT_EQ(DocumentBytes(Session.Document()), DefaultProgramBytes(settings, 4));
    EXPECT_EQ(Session.CurrentFileName(), Installation() + "FILENAME.ZEL");
    EXPECT_FALSE(Session.Modified());
}

// A settings line too long for its field makes the default program fail.
TEST_F(ProgramSessionTest, InitWithAFailingBuilderReportsItAndKeepsEverything)
{
    // Start-up fails the same way with this line (see the start-up tests) and leaves the document
    // empty, so a new titled document is made to have something to keep.
    WriteSettings([](TSettingsList& settings) { settings[0] = std::string(60, 'T'); });
    Start();
    Session.Document().NewDocument();
    Session.Document().SetTitleText("Bisher");
    Session.SetCurrentFileName(InTemp("BISHER.ZEL"));
    const std::string before = DocumentBytes(Session.Document());

    EXPECT_FALSE(Session.InitProgram());
    // The caption is "?", and the builder's text and the settings file's line are joined by "\n".
    EXPECT_EQ(UI.Events, TEvents {"ShowMessage ? Error: Der angegebene Text ist zu lang.\nDie Einstellungsdatei " +
                                  SettingsFileName() + ", Zeile 1: zu lang für das Feld Titeltext"});
    EXPECT_EQ(DocumentBytes(Session.Document()), before);
    EXPECT_EQ(Session.CurrentFileName(), InTemp("BISHER.ZEL"));
    EXPECT_FALSE(Session.Modified());
}

// A program taken from the controller puts the file name back to the default one in the data
// folder and marks the session modified, with no dialog.
TEST_F(ProgramSessionTest, AProgramLoadedFromTheControllerHasNoFileYet)
{
    Start();
    Session.SetCurrentFileName(InTemp("ANDERS.ZEL"));
    Session.ProgramLoaded();
    EXPECT_EQ(UI.Events, TEvents {"ScreenChanged"});
    EXPECT_EQ(Session.CurrentFileName(), Installation() + "FILENAME.ZEL");
    EXPECT_TRUE(Session.Modified());
}

} // namespace
