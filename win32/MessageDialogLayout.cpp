/*
 * Computes the message dialog's pixel layout from measured sizes: the client width is the widest
 * of the icon-plus-text row, the button row and the caption minimum, and the height stacks margin,
 * body, a double gap, the button row and margin.
 */
#include "win32/MessageDialogLayout.h"

#include <algorithm>

TMessageDialogLayout LayOutMessageDialog(int iconSize, SIZE textSize, SIZE buttonSize, int margin, int gap,
                                         int buttonCount, int minWidth)
{
    TMessageDialogLayout layout;
    const int textLeft = margin + iconSize + 2 * gap;
    // Example: three 75-pixel buttons with a 6-pixel gap make a 3 * 75 + 2 * 6 = 237-pixel row.
    const int rowWidth = buttonCount * buttonSize.cx + (buttonCount - 1) * gap;
    const int bodyHeight = std::max<int>(iconSize, textSize.cy);
    layout.Client.cx = std::max({textLeft + static_cast<int>(textSize.cx) + margin, rowWidth + 2 * margin, minWidth});
    layout.Client.cy = margin + bodyHeight + 2 * gap + buttonSize.cy + margin;
    layout.Icon = {margin, margin, margin + iconSize, margin + iconSize};
    // A text lower than the icon stands level with its middle.
    const int textTop = margin + (bodyHeight - textSize.cy) / 2;
    layout.Text = {textLeft, textTop, textLeft + textSize.cx, textTop + textSize.cy};
    const int buttonTop = margin + bodyHeight + 2 * gap;
    // The button row is centred in the whole client width, whichever of the three widths set it.
    int left = (layout.Client.cx - rowWidth) / 2;
    for (int i = 0; i < buttonCount; ++i, left += buttonSize.cx + gap)
        layout.Buttons.push_back({left, buttonTop, left + buttonSize.cx, buttonTop + buttonSize.cy});
    return layout;
}
