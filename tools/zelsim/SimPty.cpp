/*
 * Opens a pseudo-terminal for the simulator: the master side, non-blocking, is what the simulator
 * reads and writes, while the slave side is opened here in raw mode and kept open, its path given
 * by SlavePath. Close releases both ends, after which IsOpen turns false.
 */
#include "tools/zelsim/detail/SimPty.h"

#include "support/Exception.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Closes fd when the constructor fails half way.
void CloseQuietly(int fd)
{
    if (fd >= 0)
        close(fd);
}

} // namespace

TSimPty::TSimPty() : FMaster(-1), FSlave(-1)
{
    FMaster = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    char name[128];
    termios raw {};
    // The first failing step ends the chain; errno is saved before the closes, since close may
    // change it.
    if (FMaster < 0 || grantpt(FMaster) != 0 || unlockpt(FMaster) != 0 || ptsname_r(FMaster, name, sizeof name) != 0 ||
        (FSlave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC)) < 0 || tcgetattr(FSlave, &raw) != 0) {
        const int error = errno;
        CloseQuietly(FSlave);
        CloseQuietly(FMaster);
        throw EOSError(error);
    }
    cfmakeraw(&raw);
    raw.c_cflag |= CREAD | CLOCAL;
    tcsetattr(FSlave, TCSANOW, &raw);
    FSlavePath = name;
}

TSimPty::~TSimPty()
{
    Close();
}

int TSimPty::Master() const
{
    return FMaster;
}

const std::string& TSimPty::SlavePath() const
{
    return FSlavePath;
}

bool TSimPty::IsOpen() const
{
    return FMaster >= 0;
}

void TSimPty::Close()
{
    CloseQuietly(FSlave);
    CloseQuietly(FMaster);
    FSlave = -1;
    FMaster = -1;
}
