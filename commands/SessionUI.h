#pragma once

#include "commands/MessageKinds.h"

#include <string>

// The answers to the save guard's question.
enum class TSaveAnswer { Yes, No, Cancel };

// What the main window's own flows (TProgramSession) need from the user
// interface: it only shows and asks, the flows decide. A front end
// implements these and paints the screen from the session's values. Texts
// are UTF-8; "\r" and "\n" each start a new line. Every method returns only
// once the user has answered.
class TSessionUI {
public:
    virtual ~TSessionUI() = default;

    // SAVE's file dialog titled caption: opens in proposed's folder with
    // its name filled in ("" proposes nothing), offers *.ZEL files, appends
    // ".ZEL" to a name typed without an extension and asks before an
    // existing file is replaced. The chosen path, or "" when cancelled.
    virtual std::string ChooseSaveFile(const std::string& caption, const std::string& proposed) = 0;
    // READ's file dialog titled caption: opens in folder with no name filled
    // in and offers *.ZEL files. The chosen existing file's path, or "".
    virtual std::string ChooseOpenFile(const std::string& caption, const std::string& folder) = 0;
    // The save guard's question with the buttons Yes, No and Cancel; Escape
    // and closing the box answer Cancel.
    virtual TSaveAnswer AskSaveChanges(const std::string& caption, const std::string& text) = 0;
    // A message box with one OK button. The caption "?" stands for the
    // application's title.
    virtual void ShowMessage(const std::string& caption, const std::string& text, TMessageKind kind) = 0;
    // The document, its file name or the modified marker changed: the screen
    // shows the session's values anew before this returns.
    virtual void ScreenChanged() = 0;
};
