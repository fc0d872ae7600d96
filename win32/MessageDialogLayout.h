#pragma once

#include <windows.h>

#include <vector>

// The places of the message dialog's parts in client pixels: the icon left
// of the text, the buttons in a row below, centred.
struct TMessageDialogLayout {
    SIZE Client{};
    RECT Icon{};
    RECT Text{};
    std::vector<RECT> Buttons;
};

// iconSize and textSize in pixels; buttonSize, margin and gap already
// converted from dialog units for the dialog's font. The client area is at
// least minWidth wide, so that the title bar shows the whole caption.
TMessageDialogLayout LayOutMessageDialog(int iconSize, SIZE textSize, SIZE buttonSize, int margin, int gap,
                                         int buttonCount, int minWidth);
