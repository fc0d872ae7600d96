#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <sys/ioctl.h>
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
    // What the slave side has written so far and nobody read yet.
    std::string Written() const
    {
        std::string bytes;
        char chunk[256];
        pollfd ready {FMaster, POLLIN, 0};
        while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
            const ssize_t got = read(FMaster, chunk, sizeof chunk);
            if (got <= 0)
                break;
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        return bytes;
    }

    // Bytes for the slave side to read, as typed on a keyboard.
    void Type(const std::string& bytes) const
    {
        if (write(FMaster, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("cannot type on the pseudo-terminal");
    }
    // A new window size; the foreground programs get SIGWINCH.
    void Resize(int columns, int rows) const
    {
        const winsize size {static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
        if (ioctl(FMaster, TIOCSWINSZ, &size) != 0)
            throw std::runtime_error("cannot resize the pseudo-terminal");
    }

private:
    int FMaster;
    std::string FSlavePath;
};
