#pragma once

#include "commands/SessionUI.h"

class TMainWindow;

// The main window's own flows shown with the system: our message dialog, the
// system's file dialogs and the character screen of the main window, which
// is repainted at once after each dialog.
class TWin32SessionUI : public TSessionUI {
public:
    explicit TWin32SessionUI(TMainWindow& form) : FForm(form) {}

    std::string ChooseSaveFile(const std::string& caption, const std::string& proposed) override;
    std::string ChooseOpenFile(const std::string& caption, const std::string& folder) override;
    TSaveAnswer AskSaveChanges(const std::string& caption, const std::string& text) override;
    void ShowMessage(const std::string& caption, const std::string& text, TMessageKind kind) override;
    void ScreenChanged() override;

private:
    TMainWindow& FForm;
};
