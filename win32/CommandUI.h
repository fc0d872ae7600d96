#pragma once

#include "commands/ControllerCommands.h"

#include <windows.h>

class TMainWindow;

// The controller commands' dialogs over the main window, which is repainted
// at once after each dialog, before the command goes on.
class TWin32CommandUI : public TCommandUI {
public:
    explicit TWin32CommandUI(TMainWindow& form) : FForm(form) {}

    bool QuerySaveChanges(const std::string& caption) override;
    bool ConfirmOverwrite(const std::string& caption) override;
    bool ConfirmProgramNumbers(bool verify) override;
    bool AskProgramNumber(uint16_t& number, bool verify) override;
    void ShowLinkResult(TResultCode code, const std::string& detail) override;
    void ShowSuccess(TControllerCommand command, const std::string& text) override;
    void ShowVerifyResults(const TRegionItems& regions) override;
    bool DocumentLoaded() override;
    void TransferStarted() override;
    void TransferEnded() override;
    void ShowControllerState(const TIdentityBlock& identity, int state) override;
    void ShowStatusBlocks(const TIdentityBlock& identity, const TStatusFetch& fetch) override;

private:
    bool Confirm(const std::string& caption, const std::string& text);
    void Show(const std::string& caption, const std::string& text, int type);

    TMainWindow& FForm;
    HCURSOR FCursor = nullptr;
    // The number refused next was the one the user typed (one object serves
    // one command, so this spans that command's retries only).
    bool FNumberTyped = false;
};
