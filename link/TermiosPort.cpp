#include "link/detail/TermiosPort.h"

#include "link/detail/PortBackendFactory.h"
#include "link/detail/UucpLock.h"
#include "link/PortErrors.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

// Mark and space parity need CMSPAR; without it they are invalid parameters.
#ifndef CMSPAR
#define CMSPAR 0
#endif

namespace {

// Unix98 pseudo-terminal slaves (/dev/pts/*) use device majors 136 to 143.
bool IsPseudoTerminal(int fd)
{
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISCHR(info.st_mode) && major(info.st_rdev) >= 136 &&
           major(info.st_rdev) <= 143;
}

TPortState StateOfOpenError(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return TPortState::NoPermission;
    case EBUSY:
        return TPortState::InUse;
    default:
        return TPortState::Missing;
    }
}

void ReadLineState(int fd, termios& state)
{
    if (tcgetattr(fd, &state) != 0)
        RaiseLastOSError();
}

bool SameLineState(const termios& a, const termios& b)
{
    constexpr tcflag_t controlBits = CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CREAD | CLOCAL | CRTSCTS;
    constexpr tcflag_t inputBits = INPCK | IXON | IXOFF | IXANY;
    return (a.c_cflag & controlBits) == (b.c_cflag & controlBits) &&
           (a.c_iflag & inputBits) == (b.c_iflag & inputBits) && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}

// tcsetattr succeeds when any one change took effect, so the state is read
// back and compared. A pseudo-terminal has no line: it keeps neither parity
// nor data bits and refuses a call whose only change it cannot hold.
void WriteLineState(int fd, const termios& wanted)
{
    const bool pseudoTerminal = IsPseudoTerminal(fd);
    if (tcsetattr(fd, TCSANOW, &wanted) != 0) {
        if (errno == EINVAL && pseudoTerminal)
            return;
        throw EInvalidParameter();
    }
    termios actual {};
    ReadLineState(fd, actual);
    if (!pseudoTerminal && !SameLineState(wanted, actual))
        throw EInvalidParameter();
}

// A pseudo-terminal has no modem lines and refuses the call with ENOTTY.
void ClearModemLines(int fd)
{
    int lines = TIOCM_DTR | TIOCM_RTS;
    if (ioctl(fd, TIOCMBIC, &lines) == 0)
        return;
    if (errno == ENOTTY && IsPseudoTerminal(fd))
        return;
    throw EInvalidParameter();
}

bool SpeedOf(int32_t bitsPerSecond, speed_t& speed)
{
    static const struct {
        int32_t Rate;
        speed_t Speed;
    } speeds[] = {{50, B50},         {75, B75},         {110, B110},       {134, B134},
                  {150, B150},       {200, B200},       {300, B300},       {600, B600},
                  {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
                  {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
                  {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
                  {576000, B576000}, {921600, B921600}, {1000000, B1000000}};
    for (const auto& entry : speeds)
        if (entry.Rate == bitsPerSecond) {
            speed = entry.Speed;
            return true;
        }
    return false;
}

void ApplyBaudRate(termios& state, int32_t bitsPerSecond)
{
    speed_t speed {};
    if (!SpeedOf(bitsPerSecond, speed) || cfsetispeed(&state, speed) != 0 || cfsetospeed(&state, speed) != 0)
        throw EInvalidParameter();
}

void ApplyByteSize(termios& state, int32_t dataBits)
{
    static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    if (dataBits < 5 || dataBits > 8)
        throw EInvalidParameter();
    state.c_cflag = (state.c_cflag & ~CSIZE) | sizes[dataBits - 5];
}

// POSIX has no one and a half stop bits: they give two.
std::optional<tcflag_t> StopBitFlags(TStopBits stopBits)
{
    switch (stopBits) {
    case TStopBits::One:
        return 0;
    case TStopBits::OnePointFive:
    case TStopBits::Two:
        return CSTOPB;
    }
    return std::nullopt;
}

std::optional<tcflag_t> ParityFlags(TParity parity)
{
    switch (parity) {
    case TParity::None:
        return 0;
    case TParity::Odd:
        return PARENB | PARODD;
    case TParity::Even:
        return PARENB;
    case TParity::Mark:
        return PARENB | PARODD | CMSPAR;
    case TParity::Space:
        return PARENB | CMSPAR;
    }
    return std::nullopt;
}

void ApplyStopBits(termios& state, TStopBits stopBits)
{
    if (const std::optional<tcflag_t> flags = StopBitFlags(stopBits))
        state.c_cflag = (state.c_cflag & ~CSTOPB) | *flags;
}

void ApplyParity(termios& state, TParity parity)
{
    const std::optional<tcflag_t> flags = ParityFlags(parity);
    if (!flags)
        return;
    if ((parity == TParity::Mark || parity == TParity::Space) && CMSPAR == 0)
        throw EInvalidParameter();
    state.c_cflag = (state.c_cflag & ~(PARENB | PARODD | CMSPAR)) | *flags;
}

void ChangeLineState(int fd, const std::function<void(termios&)>& change)
{
    termios state {};
    ReadLineState(fd, state);
    change(state);
    WriteLineState(fd, state);
}

// A file, a folder or a pipe at the name is no port, and is not even opened.
bool IsNoDevice(const std::string& device)
{
    struct stat info {};
    return stat(device.c_str(), &info) == 0 && !S_ISCHR(info.st_mode);
}

} // namespace


TTermiosPortBackend::~TTermiosPortBackend()
{
    if (FFd < 0)
        return;
    try {
        Close();
    } catch (const Exception&) {
        // Nothing can be reported from a destructor; the descriptor is gone anyway.
    }
}

TPortState TTermiosPortBackend::Open(const std::string& device)
{
    if (IsNoDevice(device))
        return TPortState::NotSerial;
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return StateOfOpenError(errno);
    std::string lockFile;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !UucpLock::Acquire(device, lockFile)) {
        close(fd);
        return TPortState::InUse;
    }
    // A device that is no terminal (/dev/null) refuses the terminal's call.
    const bool exclusive = ioctl(fd, TIOCEXCL) == 0;
    const bool terminal = exclusive || errno != ENOTTY;
    const int flags = fcntl(fd, F_GETFL);
    if (!exclusive || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ioctl(fd, TIOCNXCL);
        UucpLock::Release(lockFile);
        close(fd);
        return terminal ? TPortState::Missing : TPortState::NotSerial;
    }
    FFd = fd;
    FLockFile = lockFile;
    return TPortState::Available;
}

// The exclusive flag of a pseudo-terminal outlives the close and would make
// the next open fail. Linux frees the descriptor even when close reports an
// error, so it is never closed twice.
void TTermiosPortBackend::Close()
{
    const int fd = FFd;
    FFd = -1;
    ioctl(fd, TIOCNXCL);
    UucpLock::Release(FLockFile);
    FLockFile.clear();
    if (close(fd) != 0 && errno != EINTR)
        RaiseLastOSError();
}

void TTermiosPortBackend::Prepare()
{
    termios state {};
    ReadLineState(FFd, state);
    const tcflag_t lineBits = state.c_cflag & (CSIZE | CSTOPB | PARENB | PARODD | CMSPAR);
    cfmakeraw(&state);
    state.c_cflag = (state.c_cflag & ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS)) | lineBits |
                    CREAD | CLOCAL;
    state.c_iflag = (state.c_iflag & ~(IXON | IXOFF | IXANY)) | INPCK;
    WriteLineState(FFd, state);
    ClearModemLines(FFd);
}

void TTermiosPortBackend::SetBaudRate(int32_t bitsPerSecond)
{
    ChangeLineState(FFd, [bitsPerSecond](termios& state) { ApplyBaudRate(state, bitsPerSecond); });
}

void TTermiosPortBackend::SetByteSize(uint8_t dataBits)
{
    ChangeLineState(FFd, [dataBits](termios& state) { ApplyByteSize(state, dataBits); });
}

void TTermiosPortBackend::SetStopBits(TStopBits stopBits)
{
    ChangeLineState(FFd, [stopBits](termios& state) { ApplyStopBits(state, stopBits); });
}

void TTermiosPortBackend::SetParity(TParity parity)
{
    ChangeLineState(FFd, [parity](termios& state) { ApplyParity(state, parity); });
}

// Waits for input against one deadline and takes whatever is there each time,
// so a block arriving in pieces costs one wake-up per piece. A hung-up device
// ends the read with EReadError instead of waiting for the time-out.
int32_t TTermiosPortBackend::Read(void* buffer, int32_t count, int32_t timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    auto* bytes = static_cast<uint8_t*>(buffer);
    int32_t received = 0;
    while (received < count) {
        const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec wait {static_cast<time_t>(seconds.count()),
                             static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
        pollfd request {FFd, POLLIN, 0};
        const int ready = ppoll(&request, 1, &wait, nullptr);
        if (ready == 0)
            break;
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            throw EReadError(ComPortReadErrorText, errno);
        }
        if ((request.revents & (POLLIN | POLLHUP)) == 0)
            throw EReadError(ComPortReadErrorText);
        const ssize_t n = read(FFd, bytes + received, static_cast<size_t>(count - received));
        if (n > 0)
            received += static_cast<int32_t>(n);
        else if (n == 0)
            throw EReadError(ComPortReadErrorText);
        else if (errno != EINTR && errno != EAGAIN)
            throw EReadError(ComPortReadErrorText, errno);
    }
    return received;
}

// Returns when every byte has left the driver, so that reply time-outs start
// then.
void TTermiosPortBackend::Write(const void* buffer, int32_t count)
{
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    int32_t written = 0;
    while (written < count) {
        const ssize_t n = write(FFd, bytes + written, static_cast<size_t>(count - written));
        if (n > 0)
            written += static_cast<int32_t>(n);
        else if (n == 0)
            throw EWriteError(ComPortWriteErrorText);
        else if (errno != EINTR)
            throw EWriteError(ComPortWriteErrorText, errno);
    }
    while (tcdrain(FFd) != 0)
        if (errno != EINTR)
            throw EWriteError(ComPortWriteErrorText, errno);
}

void TTermiosPortBackend::DiscardInput()
{
    if (tcflush(FFd, TCIFLUSH) != 0)
        RaiseLastOSError();
}

std::unique_ptr<TPortBackend> MakeSerialDeviceBackend()
{
    return std::make_unique<TTermiosPortBackend>();
}
