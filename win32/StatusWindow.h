#pragma once

#include "commands/StatusSession.h"

#include <windows.h>

// STATUS's windows as Win32 shows them, modal over owner.
class TWin32StatusWindowUI : public TStatusWindowUI {
public:
    explicit TWin32StatusWindowUI(HWND owner) : FOwner(owner) {}

    TStatusFormLayout ShowStatusWindow(const TStatusWindowStart& start, const TStatusFetch& refresh) override;

private:
    HWND FOwner;
};
