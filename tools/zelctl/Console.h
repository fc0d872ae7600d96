#pragma once

#include "tools/zelctl/WatchLayout.h"

#include <string>
#include <vector>

// What zelctl needs of the console it runs in, by platform.

// Makes the console take UTF-8 and the terminal's escape sequences (Windows);
// nothing to do on POSIX.
void PrepareConsole();
// The command line's words in UTF-8, without the program's name.
std::vector<std::string> CommandLineWords(int argc, char* argv[]);
// True when standard output is a terminal, not a pipe or a file.
bool StdoutIsTerminal();
// The same for standard error.
bool StderrIsTerminal();
// The size of the terminal on standard output; 80 x 24 when it is none.
TTerminalSize StdoutTerminalSize();

// The keys typed on the terminal of standard input while a full-screen view
// is shown. While an object lives they are not echoed and come one by one,
// without waiting for Enter; Ctrl+C still stops. Its end restores the
// terminal's modes, as does a SIGQUIT or an abort, which end the program
// with no chance to unwind. Without a terminal on standard input nothing is
// read. One at a time.
class TConsoleKeys {
public:
    TConsoleKeys();
    ~TConsoleKeys();
    TConsoleKeys(const TConsoleKeys&) = delete;
    TConsoleKeys& operator=(const TConsoleKeys&) = delete;

    // What was typed since the last call, without waiting; special keys as
    // their escape sequences where the terminal sends them so.
    std::string Typed();
    // True when someone else had set the terminal's modes (a shell while
    // zelctl was stopped by Ctrl+Z, until fg) and they have been taken back:
    // the screen then needs to be drawn anew.
    bool TakeBack();

private:
    bool FActive = false;
};
