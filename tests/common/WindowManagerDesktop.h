#pragma once

#include "tests/common/XSession.h"

#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class QApplication;
class QWidget;

// An application on a virtual X server with the window manager openbox, at a
// scale factor as QT_SCALE_FACTOR takes it, and what the X server itself says
// of a window, in its own pixels. Usable() is false (and the test should skip)
// when Xvfb or openbox is not installed.
class TWindowManagerDesktop {
public:
    // screenSize as Xvfb takes it.
    TWindowManagerDesktop(const std::string& screenSize, double scale);
    ~TWindowManagerDesktop();
    TWindowManagerDesktop(const TWindowManagerDesktop&) = delete;
    TWindowManagerDesktop& operator=(const TWindowManagerDesktop&) = delete;

    bool Usable() const { return FSession.Usable(); }
    bool Started() const { return FApplication != nullptr; }
    const std::string& Failure() const { return FSession.Failure(); }
    const TXSession& Session() const { return FSession; }

    // A point in the X server's pixels, from one of the toolkit's.
    QPoint ToDevice(QPoint point) const;
    // The window's client rectangle and its frame as the X server has them.
    QRect ServerGeometry(const QWidget& window) const;
    QRect ServerFrame(const QWidget& window) const;
    // Whether the window manager has answered every request: the X server
    // and the toolkit then agree on the window's rectangle, but for rounding.
    bool Settled(const QWidget& window) const;
    // Handles events until Settled, or says what still differs.
    testing::AssertionResult WaitUntilSettled(const QWidget& window) const;
    // Drags with the left mouse button between two points of the X server, as
    // a user drags a window's frame: the window manager starts sizing at the
    // first motion and follows the later ones.
    void Drag(QPoint from, QPoint to) const;

private:
    TXSession FSession;
    double FScale;
    int FArgc = 1;
    char FName[32] = "test_window_manager";
    char* FArgv[2] = {FName, nullptr};
    std::unique_ptr<QApplication> FApplication;
};
