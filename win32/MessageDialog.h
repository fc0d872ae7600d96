#pragma once

#include "commands/MessageKinds.h"

#include <string>

// The application title (UTF-8), set once at start-up.
void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();

// Shows a modal message dialog of our own over the active window and returns
// the modal result of the button chosen. The button captions are German
// whatever the system's language. A caption of "?" shows the application
// title; "\r" (or "\n") in msg starts a new line. OK, or else Yes, is the
// default button; Cancel, or else No, or else OK answers Escape and the title
// bar's close button. The dialog is destroyed in every case.
int ShowMessageDialog(const std::string& caption, const std::string& msg, TMsgDlgType type, int buttons);
