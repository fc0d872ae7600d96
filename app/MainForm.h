#pragma once

#include "app/DrawTextScreen.h"
#include "app/MainFormSessionUI.h"
#include "commands/ControllerCommands.h"
#include "commands/ProgramSession.h"
#include "commands/StatusSession.h"

#include <QImage>
#include <QMainWindow>

#include <functional>
#include <string>

class TTextScreenPaintBox;

// The program's main window: the character screen as its whole client area
// and the menu that starts every command. The state every command shares and
// the flows of the file commands, start-up and shutdown are the session's.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    TProgramSession& Session() { return FSession; }
    TZELFile& Document() { return FSession.Document(); }
    TComPort& Port() { return FSession.Port(); }
    TZELLink& Link() { return FSession.Link(); }
    TDrawTextScreen& Screen() { return FScreen; }
    const QImage& ScreenBitmap() const { return FScreenBitmap; }
    const TSettingsList& Settings() const { return FSession.Settings(); }
    const std::string& CurrentFileName() const { return FSession.CurrentFileName(); }
    void SetCurrentFileName(const std::string& fileName) { FSession.SetCurrentFileName(fileName); }
    const std::string& DataFolder() const { return FSession.DataFolder(); }
    bool Modified() const { return FSession.Modified(); }
    void SetModified(bool modified) { FSession.SetModified(modified); }
    std::string DefaultFileName() const { return FSession.DefaultFileName(); }

    // The session's file commands and save guard.
    bool QuerySaveChanges(const QString& caption) { return FSession.QuerySaveChanges(caption.toStdString()); }
    void InitProgram() { FSession.InitProgram(); }
    bool SaveProgram() { return FSession.SaveProgram(); }
    void ReadProgram() { FSession.ReadProgram(); }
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
    void AddMenuCommand(QMenu* menu, const char* caption, int key,
                        std::function<void(TMainForm&)> command);
    void ShowInfo();
    void RenderScreenBitmap();
    QMargins EstimatedFrame() const;
    void FitScreen(const QMargins& frame);

    TDrawTextScreen FScreen;
    // The screen font's size where the screen fits; it is drawn smaller only
    // where it does not.
    const int32_t FStandardFontSize;
    QImage FScreenBitmap;
    TTextScreenPaintBox* FPaintBox = nullptr;
    TMainFormSessionUI FSessionUI {*this};
    TProgramSession FSession {FSessionUI};
    TResultCode FStatusResult = ZELResult::Ok;
    TStatusSession FStatusSession;
};
