/*
 * Helpers that create named child controls at fixed places in a dialog, and one that centres a
 * window on the primary screen.
 */
#include "dialogs/detail/DialogControls.h"

#include "dialogs/detail/LabelFit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

QPushButton* AddButton(QWidget* parent, const QRect& geometry, const QString& caption, const QString& name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QLabel* AddFittedLabel(QWidget* parent, const QRect& geometry, const QString& text, const QString& name,
                       bool wordWrap)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setWordWrap(wordWrap);
    // The font is shrunk only after geometry, word wrap and text are set, because the fit is
    // measured against all three.
    FitTextToLabel(label);
    return label;
}

void CentreOnPrimaryScreen(QWidget* window)
{
    // With no primary screen the window is not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}
