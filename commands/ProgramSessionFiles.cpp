/*
 * Holds the session's file flows. The save guard gates READ, INIT and EXIT, and SAVE reports its
 * result back to it. TakeFile is the common ending after a file was written or read.
 */
#include "commands/ProgramSession.h"

#include "commands/FileFailureText.h"
#include "document/DefaultProgram.h"
#include "support/Paths.h"

#include <exception>

bool TProgramSession::QuerySaveChanges(const std::string& caption)
{
    // An unmodified document passes without a question.
    if (!FModified)
        return true;
    const std::string text = "Die Datei " + ExtractFileName(FCurrentFileName) +
                             " wurde verändert.\r\rMöchten Sie die Änderungen jetzt speichern?";
    switch (FUI.AskSaveChanges(caption, text)) {
    case TSaveAnswer::Yes:
        // A cancelled or failed SAVE returns false and so stops the calling command.
        return SaveProgram();
    case TSaveAnswer::No:
        return true;
    case TSaveAnswer::Cancel:
        return false;
    }
    // An answer outside the three cases stops the command.
    return false;
}

bool TProgramSession::QueryExit()
{
    return QuerySaveChanges("EXIT");
}

bool TProgramSession::SaveProgram()
{
    const std::string fileName = FUI.ChooseSaveFile("SAVE", FCurrentFileName);
    // An empty name means the dialog was cancelled; the document stays unsaved.
    if (fileName.empty())
        return false;
    try {
        FDocument.SaveToFile(fileName);
    } catch (...) {
        // SaveFailureText rethrows the current exception, so it has to be called inside this
        // handler.
        FUI.ShowMessage("SAVE", SaveFailureText(fileName), TMessageKind::Error);
        return false;
    }
    TakeFile(fileName);
    return true;
}

void TProgramSession::ReadProgram()
{
    if (!QuerySaveChanges("READ"))
        return;
    const std::string fileName = FUI.ChooseOpenFile("READ", FDataFolder);
    if (fileName.empty())
        return;
    // LoadFromFile changes the document only once the whole file has passed.
    try {
        FDocument.LoadFromFile(fileName);
    } catch (...) {
        // ReadFailureText also rethrows the current exception, so it must stay inside the handler.
        FUI.ShowMessage("READ", ReadFailureText(fileName), TMessageKind::Error);
        return;
    }
    TakeFile(fileName);
}

bool TProgramSession::InitProgram()
{
    if (!QuerySaveChanges("INIT ZEL10PROG"))
        return false;
    // Built aside so that a settings line too long for its field leaves the
    // program being edited whole.
    TZELFile program;
    try {
        // Only std::exception is caught; the clock is read once for the new program.
        BuildDefaultProgram(program, FSettings, FPort.PortNumber(), FClock());
    } catch (const std::exception& error) {
        FUI.ShowMessage("?", error.what(), TMessageKind::Error);
        return false;
    }
    // The swap happens only after a complete build. The new program has not been saved, yet it
    // counts as unmodified under the default file name.
    FDocument.Swap(program);
    FCurrentFileName = DefaultFileName();
    FModified = false;
    FUI.ScreenChanged();
    return true;
}

// The document now belongs to fileName, as that file holds it.
void TProgramSession::TakeFile(const std::string& fileName)
{
    FCurrentFileName = fileName;
    FModified = false;
    // The folder of the file becomes the data folder, so the next READ starts its dialog there.
    FDataFolder = ExtractFilePath(fileName);
    FUI.ScreenChanged();
}
