#pragma once

#include "commands/StatusSession.h"
#include "document/Settings.h"
#include "document/ZELFile.h"
#include "link/ComPort.h"
#include "link/ZELLink.h"
#include "win32/GdiTextScreen.h"
#include "win32/MainMenu.h"

#include <windows.h>

#include <string>

// The program's main window: the character screen as its whole client area,
// the menu that starts every command, and the state every command shares (the
// program document, the settings, the serial port, the file name, the data
// folder and the modified marker).
class TMainWindow {
public:
    // Creates the window (not yet shown) and runs the start-up sequence.
    TMainWindow();
    ~TMainWindow();
    TMainWindow(const TMainWindow&) = delete;
    TMainWindow& operator=(const TMainWindow&) = delete;

    HWND Handle() const { return FWindow; }
    // Passes the menu's shortcut keys on as commands; true when msg was one.
    bool TranslateKeys(MSG& msg) const;

    // The data folder followed by "FILENAME.ZEL".
    std::string DefaultFileName() const;
    void SetCurrentFileName(const std::string& fileName) { FCurrentFileName = fileName; }
    void SetModified(bool modified) { FModified = modified; }

    // True when the calling command may go on: nothing to save, or the user
    // chose No.
    bool QuerySaveChanges(const std::string& caption);
    // INIT ZEL10PROG. A failing builder raises; the document, file name,
    // marker and screen then stay as they were.
    void InitProgram();
    // Writes the current values into the screen, renders it and repaints.
    void RefreshScreen();
    // Repaints the window at once, before the caller goes on.
    void RepaintNow();
    // STATUS's window over this one, starting where the previous one of the run closed.
    void ShowStatusBlocks(const TIdentityBlock& identity, const TStatusFetch& fetch);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void LoadSettings();
    void FitScreen();
    void LayOut();
    void Close();
    void SaveSettings();
    // MainWindowCommands.cpp
    static bool CommandAvailable(TMenuCommand command);
    void RunCommand(TMenuCommand command);
    void RunController(TMenuCommand command);

    TGdiTextScreen FScreen;
    // The screen font's size where the screen fits; it is drawn smaller only
    // where it does not.
    const int32_t FStandardFontSize;
    TZELFile FDocument;
    TSettingsList FSettings;
    TSettingsForm FSettingsForm = TSettingsForm::Own;
    // Port and data folder as the run began; the settings file is written for
    // their sake only when they changed.
    int32_t FStartPortNumber = 1;
    std::string FStartDataFolder;
    TComPort FPort;
    TZELLink FLink;
    TStatusSession FStatusSession;
    std::string FCurrentFileName;
    std::string FDataFolder;
    bool FModified = false;
    HWND FWindow = nullptr;
    HWND FView = nullptr;
    HACCEL FKeys = nullptr;
};

// Shows the exception being handled as an error message with its text;
// raises nothing itself.
void ShowCurrentException();
