#pragma once

class QLabel;
class QPushButton;
class QRect;
class QString;
class QWidget;

// The program's own dialogs are laid out in fixed pixels; these add their
// controls at a given place and put the dialog where it opens.

// name is the control's object name, by which tests find it.
QPushButton* AddButton(QWidget* parent, const QRect& geometry, const QString& caption, const QString& name);

// A label whose text never gets cut off (see LabelFit.h).
QLabel* AddFittedLabel(QWidget* parent, const QRect& geometry, const QString& text, const QString& name,
                       bool wordWrap = false);

// Centres the window on the primary screen's work area.
void CentreOnPrimaryScreen(QWidget* window);
