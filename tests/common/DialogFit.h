#pragma once

#include <gtest/gtest.h>

class QTreeView;
class QWidget;

// A window's controls as a user sees them, whatever font the desktop gives:
// measured with the controls' own fonts and style, not against the pixels
// the window's code happens to use.

// The control's text shown whole: a label's lines, a button's caption, an
// edit's text and a closed drop-down's entry, each within the room the style
// leaves inside the control. A control of another kind shows no text here.
testing::AssertionResult TextFits(const QWidget& control);

// TextFits for every control that shows in window, no two of them over each
// other, and each wholly within the client area. Controls inside a plain
// container (a button box) count as the window's own.
testing::AssertionResult ControlsFit(const QWidget& window);

// Each column at least as wide as its header and its widest text.
testing::AssertionResult ColumnsFitTheirTexts(const QTreeView& list);
