#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Answers the modal windows that the code under test opens, as a user would:
// each queued answer acts on the next modal window that becomes active. A
// modal window that no answer is waiting for is a test failure and is closed
// after a few seconds, so a test never hangs on it.
using TModalAction = std::function<void(QWidget* window)>;

// Starts watching; call once the application object exists.
void WatchModalWindows();
void AnswerModal(TModalAction action);
// Answers not used yet; clears them.
int TakeUnusedAnswers();

// Clicks the button with this caption ("&" of the mnemonic included).
TModalAction ClickButton(const QString& caption);
// Presses a key on the window's focus widget.
TModalAction PressKey(int key);
// The title bar's close button.
TModalAction CloseWindow();
// Types a path into a file dialog's name field and presses Enter.
TModalAction ChooseFile(const QString& path);

// What a modal window showed when it was answered.
struct TSeenWindow {
    bool Seen = false;
    QString Title;
    QString Text;      // a message box's text
    QStringList Buttons; // a message box's button captions
    QString DefaultButton;
    QString Directory; // a file dialog's folder
    QString FileName;  // a file dialog's name field
};
// Notes what the window shows, then runs then.
TModalAction Remember(TSeenWindow& seen, TModalAction then);
