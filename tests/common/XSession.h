#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// A virtual X server, optionally with the window manager openbox, for tests
// of what a user sees on a real display. DISPLAY names it for the test
// process and every program it starts; everything started is stopped with
// the object. Usable() is false (and the test should skip) when Xvfb or
// openbox is not installed; Started() is false when it is but did not come up.
class TXSession {
public:
    // size as Xvfb takes it, such as "1600x900"; withWindowManager starts openbox.
    TXSession(const std::string& size, bool withWindowManager);
    ~TXSession();
    TXSession(const TXSession&) = delete;
    TXSession& operator=(const TXSession&) = delete;

    bool Usable() const { return FUsable; }
    bool Started() const { return FStarted; }
    // What did not come up, when Started() is false.
    const std::string& Failure() const { return FFailure; }
    // ":n" once started.
    const std::string& Display() const { return FDisplay; }

    // Runs an X client (xdotool, xprop ...) on this display and waits for it;
    // its exit status, or -1 when it could not be run.
    int Run(const std::vector<std::string>& arguments) const;
    // What such a client wrote to its standard output, or "" when it failed.
    std::string Output(const std::vector<std::string>& arguments) const;

private:
    bool StartServer(const std::string& xvfb, const std::string& size);
    bool StartWindowManager(const std::string& openbox);
    void StopServer();

    bool FUsable = false;
    bool FStarted = false;
    pid_t FServer = -1;
    pid_t FWindowManager = -1;
    std::string FDisplay;
    std::string FFailure;
};

// The full path of program in PATH, or "".
std::string FindInPath(const std::string& program);
