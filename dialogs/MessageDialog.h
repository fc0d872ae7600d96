#pragma once

#include "commands/MessageKinds.h"

#include <QString>

// The application title, set once at start-up. It is kept apart from Qt's
// application display name, which the window system would append to every
// window's title.
void SetApplicationTitle(const QString& title);
const QString& ApplicationTitle();

// Shows a modal message box and returns the modal result of the button chosen.
// A caption of "?" shows the application title; "\r" in msg starts a
// new line. OK, or else Yes, is the default button; Cancel, or else No, or else
// OK answers Escape and the title bar's close button. The box is destroyed in
// every case.
int ShowMessageDialog(const QString& caption, const QString& msg, TMsgDlgType type, int buttons);
