#pragma once

#include "WatchLayout.h"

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
// The size of the terminal on standard output; 80 x 24 when it is none.
TTerminalSize StdoutTerminalSize();
