#include "Console.h"

#include <algorithm>

#include <sys/ioctl.h>
#include <unistd.h>

void PrepareConsole() {}

std::vector<std::string> CommandLineWords(int argc, char* argv[])
{
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

bool StdoutIsTerminal()
{
    return isatty(STDOUT_FILENO) == 1;
}

TTerminalSize StdoutTerminalSize()
{
    winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        return {};
    return {size.ws_col, size.ws_row};
}
