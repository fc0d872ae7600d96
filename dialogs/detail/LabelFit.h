#pragma once

class QLabel;

// The dialogs keep their fixed pixel layouts, which were drawn for a narrow
// 8-point font. Where a label's text does not fit its box in the font at hand,
// its font is made smaller until the text fits (down to 6 points), so that no
// text is ever cut off.
void FitTextToLabel(QLabel* label);
