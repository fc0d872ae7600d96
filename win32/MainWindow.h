#pragma once

#include "commands/ProgramSession.h"
#include "commands/StatusSession.h"
#include "win32/GdiTextScreen.h"
#include "win32/MainMenu.h"
#include "win32/SessionUI.h"

#include <windows.h>

// The program's main window: the character screen as its whole client area,
// the menu that starts every command, and the session whose state every
// command shares.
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

    TProgramSession& Session() { return FSession; }

    // Writes the current values into the screen, renders it and repaints.
    void RefreshScreen();
    // Repaints the window at once, before the caller goes on.
    void RepaintNow();
    // STATUS's window over this one, starting where the previous one of the run closed.
    void ShowStatusBlocks(const TIdentityBlock& identity, const TStatusFetch& fetch);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void FitScreen();
    void LayOut();
    // MainWindowCommands.cpp
    void RunCommand(TMenuCommand command);
    void RunController(TMenuCommand command);

    TGdiTextScreen FScreen;
    // The screen font's size where the screen fits; it is drawn smaller only
    // where it does not.
    const int32_t FStandardFontSize;
    TWin32SessionUI FSessionUI {*this};
    TProgramSession FSession {FSessionUI};
    TStatusSession FStatusSession;
    HWND FWindow = nullptr;
    HWND FView = nullptr;
    HACCEL FKeys = nullptr;
};

// Shows the exception being handled as an error message with its text;
// raises nothing itself.
void ShowCurrentException();
