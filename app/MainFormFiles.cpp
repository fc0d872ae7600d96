#include "app/MainForm.h"

#include "app/FileDialogs.h"
#include "dialogs/MessageDialog.h"
#include "support/Paths.h"

#include <cstring>

namespace {

// The chosen file's full path, or "" when the user cancelled.
std::string ChosenFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst().toStdString();
}

// The end of the failure message for the exception being handled; the
// exception classes are tested in this order.
const char* SaveFailureText()
{
    try {
        throw;
    } catch (const EZELFileCouldNotCreate&) {
        return " konnte nicht erzeugt werden.";
    } catch (...) {
        return " konnte nicht gespeichert werden.";
    }
}

const char* ReadFailureText()
{
    try {
        throw;
    } catch (const EZELFileCouldNotOpen&) {
        return " konnte nicht geöffnet werden.";
    } catch (const EZELFileInvalidFormat&) {
        return " hat ein ungültiges Format.";
    } catch (const EZELFileCouldNotRead&) {
        return " konnte nicht gelesen werden.";
    } catch (...) {
        return " konnte nicht geladen werden.";
    }
}

// The second line of a failure message for the exception being handled: the
// path and the system's reason where the file layer gives them.
std::string FailureDetail(const std::string& fileName)
{
    try {
        throw;
    } catch (const EZELFile& error) {
        return error.Detail().empty() ? fileName : error.Detail();
    } catch (const EOSError& error) {
        return fileName + ": " + std::strerror(error.ErrorCode());
    } catch (...) {
        return fileName;
    }
}

// Called while the failure's exception is being handled.
void ShowFileFailure(const QString& caption, const std::string& fileName, const char* failure)
{
    ShowMessageDialog(caption,
                      QStringLiteral("Die Datei ") + QString::fromStdString(ExtractFileName(fileName)) +
                          QString::fromUtf8(failure) + QLatin1Char('\r') +
                          QString::fromStdString(FailureDetail(fileName)),
                      mtError, mbOK);
}

} // namespace

bool TMainForm::SaveProgram()
{
    QFileDialog dialog(this, QStringLiteral("SAVE"));
    SetUpFileDialog(dialog, QFileDialog::AcceptSave);
    dialog.selectFile(QString::fromStdString(FCurrentFileName));
    const std::string fileName = ChosenFile(dialog);
    if (fileName.empty())
        return false;
    try {
        FDocument.SaveToFile(fileName);
    } catch (...) {
        ShowFileFailure(QStringLiteral("SAVE"), fileName, SaveFailureText());
        return false;
    }
    TakeFile(fileName);
    return true;
}

// A failed load leaves the document as it was, so the previous program, its
// file name and the screen all stay.
void TMainForm::ReadProgram()
{
    if (!QuerySaveChanges(QStringLiteral("READ")))
        return;
    QFileDialog dialog(this, QStringLiteral("READ"));
    SetUpFileDialog(dialog, QFileDialog::AcceptOpen);
    dialog.setDirectory(QString::fromStdString(FDataFolder));
    dialog.selectFile(QString());
    const std::string fileName = ChosenFile(dialog);
    if (fileName.empty())
        return;
    try {
        FDocument.LoadFromFile(fileName);
    } catch (...) {
        ShowFileFailure(QStringLiteral("READ"), fileName, ReadFailureText());
        return;
    }
    TakeFile(fileName);
}

// The document now belongs to fileName, as that file holds it.
void TMainForm::TakeFile(const std::string& fileName)
{
    FCurrentFileName = fileName;
    FModified = false;
    FDataFolder = ExtractFilePath(fileName);
    RefreshScreen();
}
