/*
 * Implements the socket layer on POSIX with getaddrinfo, non-blocking TCP sockets and poll.
 * Failures come back as errno values, either returned or through an out parameter, never thrown,
 * so the shared connect code can compare them with EINPROGRESS, EINTR or ETIMEDOUT. A connect runs
 * in three steps: StartConnect begins it, WaitForSocket waits for the socket to become writable,
 * and ConnectOutcome reads the result. TuneConnection then follows a successful connect.
 */
#include "link/detail/Socket.h"

#include "support/SystemError.h"

#include <algorithm>
#include <cerrno>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int Descriptor(TSocket socket)
{
    return static_cast<int>(socket);
}

} // namespace

int LookUpAddresses(const std::string& host, uint16_t port, bool numericOnly, std::vector<TSocketAddress>& addresses)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // AI_NUMERICHOST makes a name fail at once instead of querying the resolver. AI_ADDRCONFIG
    // skips address families this host has no address for. The port is always passed as digits, so
    // AI_NUMERICSERV spares a service lookup.
    hints.ai_flags = numericOnly ? AI_NUMERICHOST | AI_NUMERICSERV : AI_NUMERICSERV | AI_ADDRCONFIG;
    addrinfo* list = nullptr;
    const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list);
    // The code is a getaddrinfo EAI_ value, not an errno, and LookUpErrorText words it. The
    // addresses are left untouched in this case.
    if (error != 0)
        return error;
    for (const addrinfo* address = list; address; address = address->ai_next) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(address->ai_addr);
        // Copying each sockaddr's bytes keeps it valid after freeaddrinfo. New entries are
        // appended to whatever the caller already holds.
        addresses.push_back({address->ai_family, std::vector<uint8_t>(bytes, bytes + address->ai_addrlen)});
    }
    freeaddrinfo(list);
    return 0;
}

std::string LookUpErrorText(int error)
{
    return gai_strerror(error);
}

std::string SocketErrorText(int error)
{
    return SystemErrorText(error);
}

TSocket OpenTcpSocket(int family, int& error)
{
    // A non-blocking socket makes connect return EINPROGRESS instead of waiting. SOCK_CLOEXEC
    // keeps the descriptor out of child processes.
    const int fd = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    error = fd < 0 ? errno : 0;
    return fd < 0 ? NoSocket : fd;
}

int StartConnect(TSocket socket, const TSocketAddress& address)
{
    const auto* target = reinterpret_cast<const sockaddr*>(address.Bytes.data());
    if (connect(Descriptor(socket), target, static_cast<socklen_t>(address.Bytes.size())) == 0)
        return 0;
    return errno;
}

int ConnectOutcome(TSocket socket)
{
    int error = 0;
    socklen_t size = sizeof error;
    // SO_ERROR holds the finished connect's result, so 0 means connected.
    if (getsockopt(Descriptor(socket), SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        return errno;
    return error;
}

// Quick acknowledgement does not stay set on Linux: AcknowledgeAtOnce sets it
// again after each receive.
int TuneConnection(TSocket socket)
{
    const int on = 1;
    return setsockopt(Descriptor(socket), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0 ? 0 : errno;
}

// Linux delays the acknowledgement of received segments, and a server that
// waits for it before sending the rest of an answer (Nagle) then stalls for
// up to 40 ms; acknowledging at once keeps answers at the line's pace.
void AcknowledgeAtOnce([[maybe_unused]] TSocket socket)
{
#ifdef TCP_QUICKACK
    const int on = 1;
    setsockopt(Descriptor(socket), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#endif
}

int CloseSocket(TSocket socket)
{
    return close(Descriptor(socket)) == 0 ? 0 : errno;
}

bool WaitForSocket(TSocket socket, TSocketEvent event, TNetClock::time_point deadline)
{
    const short events = event == TSocketEvent::Readable ? POLLIN : POLLOUT;
    for (;;) {
        // Rounding up keeps poll from returning early: 1.2 ms left becomes 2 ms. A passed deadline
        // clamps to 0, which only checks the socket.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TNetClock::now());
        pollfd request {Descriptor(socket), events, 0};
        const int ready = poll(&request, 1, static_cast<int>(std::max<int64_t>(0, left.count())));
        if (ready > 0)
            return true;
        if (ready == 0)
            return false;
        // An interrupted poll is retried with the time left recomputed.
        if (errno != EINTR)
            return true; // the next call on the socket reports the error
    }
}

std::ptrdiff_t SendSome(TSocket socket, const uint8_t* bytes, std::size_t count, int& error)
{
    // MSG_NOSIGNAL turns a write to a closed connection into EPIPE instead of a SIGPIPE.
    const ssize_t sent = send(Descriptor(socket), bytes, count, MSG_NOSIGNAL);
    error = sent < 0 ? errno : 0;
    return sent;
}

std::ptrdiff_t ReceiveSome(TSocket socket, uint8_t* bytes, std::size_t count, int& error)
{
    // A return of 0 means the peer closed the connection. A return of -1 with EAGAIN means no data
    // yet.
    const ssize_t got = recv(Descriptor(socket), bytes, count, MSG_DONTWAIT);
    error = got < 0 ? errno : 0;
    return got;
}
