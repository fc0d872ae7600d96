#pragma once

#include <QWidget>

// Switches a widget's redrawing off for a scope and on again however the scope
// is left, so an exception never leaves a window that no longer paints.
class TRedrawOff {
public:
    explicit TRedrawOff(QWidget& widget) : FWidget(widget) { FWidget.setUpdatesEnabled(false); }
    ~TRedrawOff() { FWidget.setUpdatesEnabled(true); }
    TRedrawOff(const TRedrawOff&) = delete;
    TRedrawOff& operator=(const TRedrawOff&) = delete;

private:
    QWidget& FWidget;
};
