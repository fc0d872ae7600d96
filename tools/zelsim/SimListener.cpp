#include "tools/zelsim/SimListener.h"

#include "support/Exception.h"
#include "support/SystemError.h"
#include "tools/zelsim/SimRelayBuffer.h"

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

// How long a client may leave its answers at the bound before it is dropped.
constexpr std::chrono::seconds DropAfter {5};
// After a dropped client, what the simulator still sends is discarded until
// the device has been quiet this long (paced answers leave every millisecond),
// but no longer than DiscardLimit: a backlog of paced images could take
// minutes, and the next client then discards the rest itself.
constexpr int QuietMs = 300;
constexpr std::chrono::seconds DiscardLimit {10};

// The address cannot be taken: which one, and the system's reason.
[[noreturn]] void RaiseListenError(const TNetworkAddress& address, int error)
{
    const std::string reason = SystemErrorText(error);
    if (error == EADDRINUSE)
        throw Exception("Die Adresse " + HostPort(address) + " ist belegt (" + reason + ")");
    throw Exception("An der Adresse " + HostPort(address) + " kann nicht gelauscht werden (" + reason + ")");
}

// A numeric address is never handed to the resolver; a name is.
addrinfo* LookUp(const TNetworkAddress& address)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV | AI_NUMERICHOST;
    const std::string port = std::to_string(address.Port);
    addrinfo* list = nullptr;
    int result = getaddrinfo(address.Host.c_str(), port.c_str(), &hints, &list);
    if (result == EAI_NONAME) {
        hints.ai_flags &= ~AI_NUMERICHOST;
        result = getaddrinfo(address.Host.c_str(), port.c_str(), &hints, &list);
    }
    if (result != 0)
        RaiseListenError(address, EADDRNOTAVAIL);
    return list;
}

int ListenAt(const TNetworkAddress& address)
{
    addrinfo* list = LookUp(address);
    const int fd = socket(list->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int on = 1;
    const bool ok = fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
                    bind(fd, list->ai_addr, list->ai_addrlen) == 0 && listen(fd, 4) == 0;
    const int error = errno;
    freeaddrinfo(list);
    if (!ok) {
        if (fd >= 0)
            close(fd);
        RaiseListenError(address, error);
    }
    return fd;
}

void Refuse(int client)
{
    static const char text[] = "Port already in use\r\n";
    [[maybe_unused]] const ssize_t sent = send(client, text, sizeof text - 1, MSG_NOSIGNAL);
    close(client);
}

// No more in the kernel than in our own buffer: what a client does not read
// reaches the bound soon, instead of megabytes later.
void PrepareClient(int client)
{
    const int on = 1;
    const int size = static_cast<int>(TSimRelayBuffer::Bound);
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(client, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
}

bool Ended(const pollfd& fd)
{
    return (fd.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 && (fd.revents & POLLIN) == 0;
}

} // namespace

TSimListener::TSimListener(const TNetworkAddress& address, std::string device)
    : FAddress(address), FListen(ListenAt(address)), FDevice(std::move(device))
{
    if (pipe2(FWake, O_CLOEXEC) != 0) {
        close(FListen);
        RaiseLastOSError();
    }
    FThread = std::thread([this] { Run(); });
}

TSimListener::~TSimListener()
{
    FStopping = true;
    [[maybe_unused]] const ssize_t woken = write(FWake[1], "x", 1);
    FThread.join();
    close(FWake[0]);
    close(FWake[1]);
    close(FListen);
}

void TSimListener::Retarget(const std::string& device)
{
    std::lock_guard lock(FMutex);
    FDevice = device;
}

std::string TSimListener::Device() const
{
    std::lock_guard lock(FMutex);
    return FDevice;
}

std::string TSimListener::Name() const
{
    return NetworkName(FAddress);
}

void TSimListener::Run()
{
    while (!FStopping) {
        pollfd fds[2] = {{FListen, POLLIN, 0}, {FWake[0], POLLIN, 0}};
        if (poll(fds, 2, -1) <= 0 || fds[1].revents != 0)
            continue;
        const int client = accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client >= 0)
            Serve(client);
    }
}

// Joins the client to the device until either side ends or the client is
// dropped, then clears the way for the next one.
void TSimListener::Serve(int client)
{
    PrepareClient(client);
    const int device = open(Device().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (device < 0) {
        Refuse(client);
        return;
    }
    tcflush(device, TCIFLUSH);
    const bool dropped = Relay(client, device);
    close(client);
    if (dropped)
        DiscardLeftovers(device);
    close(device);
}

// Moves bytes both ways through bounded buffers; clients that come meanwhile
// are refused. True when the client was dropped for not reading.
bool TSimListener::Relay(int client, int device)
{
    TSimRelayBuffer toDevice;
    TSimRelayBuffer toClient;
    constexpr auto Never = TClock::time_point::max();
    auto dropAt = Never; // set while the client's answers are at the bound
    while (!FStopping) {
        const auto in = [](const TSimRelayBuffer& b) { return b.HasRoom() ? POLLIN : 0; };
        const auto out = [](const TSimRelayBuffer& b) { return b.IsEmpty() ? 0 : POLLOUT; };
        pollfd fds[4] = {{client, static_cast<short>(in(toDevice) | out(toClient)), 0},
                         {device, static_cast<short>(in(toClient) | out(toDevice)), 0},
                         {FListen, POLLIN, 0},
                         {FWake[0], POLLIN, 0}};
        if (poll(fds, 4, dropAt == Never ? -1 : QuietMs) < 0 && errno != EINTR)
            return false;
        if (fds[2].revents != 0 && !RefuseWaiting())
            return false;
        if (Ended(fds[0]) || Ended(fds[1]))
            return false;
        if ((fds[0].revents & POLLIN) != 0 && !toDevice.Fill(client))
            return false;
        if ((fds[1].revents & POLLIN) != 0 && !toClient.Fill(device))
            return false;
        if (!toDevice.Flush(device, false) || !toClient.Flush(client, true))
            return false;
        if (toClient.HasRoom())
            dropAt = Never;
        else if (dropAt == Never)
            dropAt = TClock::now() + DropAfter;
        else if (TClock::now() > dropAt)
            return true;
    }
    return false;
}

// False when the listening socket failed.
bool TSimListener::RefuseWaiting() const
{
    const int second = accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
    if (second >= 0)
        Refuse(second);
    return second >= 0 || errno == EAGAIN || errno == EINTR || errno == ECONNABORTED;
}

// What the simulator still sends for a dropped client (answers to the
// requests it sent ahead) is not for the next one. A client that ends by
// itself has had its answers; what it leaves in flight the next one's start
// discards.
void TSimListener::DiscardLeftovers(int device) const
{
    tcflush(device, TCIFLUSH);
    const auto limit = TClock::now() + DiscardLimit;
    char chunk[4096];
    while (!FStopping && TClock::now() < limit) {
        pollfd fds[2] = {{device, POLLIN, 0}, {FWake[0], POLLIN, 0}};
        if (poll(fds, 2, QuietMs) <= 0 || fds[1].revents != 0)
            return;
        const ssize_t got = read(device, chunk, sizeof chunk);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
            return;
    }
}
