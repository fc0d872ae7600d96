#pragma once

#include <QApplication>

#include <exception>

// The application object: the application title "ZEL10PROG" and the general error
// handler, which shows an exception that leaves an event handler in an error
// box and lets the program go on.
class TZELApplication : public QApplication {
public:
    TZELApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The general error handler's message box for the exception being handled
// (call it inside a catch block).
void ShowCurrentException();
