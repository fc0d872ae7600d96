#pragma once

#include "commands/SessionUI.h"

class TMainForm;

// The main window's own flows shown with Qt: message boxes, the file dialogs
// and the character screen, all owned by the main window.
class TMainFormSessionUI : public TSessionUI {
public:
    explicit TMainFormSessionUI(TMainForm& form) : FForm(form) {}

    std::string ChooseSaveFile(const std::string& caption, const std::string& proposed) override;
    std::string ChooseOpenFile(const std::string& caption, const std::string& folder) override;
    TSaveAnswer AskSaveChanges(const std::string& caption, const std::string& text) override;
    void ShowMessage(const std::string& caption, const std::string& text, TMessageKind kind) override;
    void ScreenChanged() override;

private:
    TMainForm& FForm;
};
