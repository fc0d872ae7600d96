#pragma once

#include "app/DrawTextScreen.h"
#include "commands/ControllerCommands.h"
#include "commands/StatusSession.h"
#include "document/Settings.h"
#include "document/ZELFile.h"
#include "link/ComPort.h"
#include "link/ZELLink.h"

#include <QImage>
#include <QMainWindow>

#include <functional>
#include <string>

class TTextScreenPaintBox;

// The program's main window: the character screen as its whole client area,
// the menu that starts every command, and the state every command shares (the
// program document, the settings, the serial port, the file name, the data
// folder and the modified marker).
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    TZELFile& Document() { return FDocument; }
    TComPort& Port() { return FPort; }
    TZELLink& Link() { return FLink; }
    TDrawTextScreen& Screen() { return FScreen; }
    const QImage& ScreenBitmap() const { return FScreenBitmap; }
    const TSettingsList& Settings() const { return FSettings; }
    const std::string& CurrentFileName() const { return FCurrentFileName; }
    void SetCurrentFileName(const std::string& fileName) { FCurrentFileName = fileName; }
    // Always ends with "/".
    const std::string& DataFolder() const { return FDataFolder; }
    bool Modified() const { return FModified; }
    void SetModified(bool modified) { FModified = modified; }

    // The data folder followed by "FILENAME.ZEL".
    std::string DefaultFileName() const;
    // True when the calling command may go on: nothing to save, the user chose
    // No, or chose Yes and the program was saved.
    bool QuerySaveChanges(const QString& caption);
    // INIT ZEL10PROG. A failing builder raises; the document, file name,
    // marker and screen then stay as they were.
    void InitProgram();
    // SAVE: true only when the document was written.
    bool SaveProgram();
    // READ.
    void ReadProgram();
    // Writes the current values into the screen, renders it and repaints.
    void RefreshScreen();
    // Repaints the window at once, before the caller goes on.
    void RepaintNow();

    // Controller commands (MainFormCommands.cpp)
    void DumpProgram();
    void LoadProgram();
    void VerifyProgram();
    void InitController();
    void SelectPort();

    // STATUS (MainFormCommands.cpp)
    void ShowStatus();
    // STATUS's status window (MainFormStatus.cpp), as TStatusSession says.
    void ShowStatusBlocks(const TIdentityBlock& identity, const TStatusFetch& fetch);
    // Outcome of the latest transaction of STATUS.
    TResultCode StatusResult() const { return FStatusResult; }
    // The status window's layout as it last closed; kept for this run only.
    const TStatusFormLayout& StatusLayout() const { return FStatusSession.Layout().value(); }
    bool HasStatusLayout() const { return FStatusSession.Layout().has_value(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void CreateMenus();
    void LoadSettings();
    void AddMenuCommand(QMenu* menu, const char* caption, int key,
                        std::function<void(TMainForm&)> command);
    void ShowInfo();
    void RenderScreenBitmap();
    QMargins EstimatedFrame() const;
    void FitScreen(const QMargins& frame);
    void TakeFile(const std::string& fileName);

    TDrawTextScreen FScreen;
    // The screen font's size where the screen fits; it is drawn smaller only
    // where it does not.
    const int32_t FStandardFontSize;
    QImage FScreenBitmap;
    TTextScreenPaintBox* FPaintBox = nullptr;
    TZELFile FDocument;
    TSettingsList FSettings;
    TSettingsForm FSettingsForm = TSettingsForm::Own;
    // Port and data folder as the run began; the settings file is written for
    // their sake only when they changed.
    int32_t FStartPortNumber = 1;
    std::string FStartDataFolder;
    TComPort FPort;
    TZELLink FLink;
    std::string FCurrentFileName;
    std::string FDataFolder;
    bool FModified = false;
    TResultCode FStatusResult = ZELResult::Ok;
    TStatusSession FStatusSession;
};
