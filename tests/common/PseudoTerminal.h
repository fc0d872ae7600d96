#pragma once

#include <fcntl.h>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <unistd.h>

// A live pseudo-terminal whose slave side can be opened like a serial port
// for as long as the object exists.
class TPseudoTerminal {
public:
    TPseudoTerminal() : FMaster(posix_openpt(O_RDWR | O_NOCTTY))
    {
        if (FMaster < 0 || grantpt(FMaster) != 0 || unlockpt(FMaster) != 0)
            throw std::runtime_error("no pseudo-terminal");
        FSlavePath = ptsname(FMaster);
    }
    TPseudoTerminal(const TPseudoTerminal&) = delete;
    TPseudoTerminal& operator=(const TPseudoTerminal&) = delete;
    ~TPseudoTerminal() { close(FMaster); }

    const std::string& SlavePath() const { return FSlavePath; }

private:
    int FMaster;
    std::string FSlavePath;
};
