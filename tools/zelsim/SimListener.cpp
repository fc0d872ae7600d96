#include "SimListener.h"

#include "Exception.h"

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int ListenAt(const TNetworkAddress& address)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    if (getaddrinfo(address.Host.c_str(), std::to_string(address.Port).c_str(), &hints, &list) != 0)
        throw EOSError(EADDRNOTAVAIL);
    const int fd = socket(list->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    const bool ok = fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
                    bind(fd, list->ai_addr, list->ai_addrlen) == 0 && listen(fd, 4) == 0;
    const int error = errno;
    freeaddrinfo(list);
    if (!ok) {
        if (fd >= 0)
            close(fd);
        throw EOSError(error);
    }
    return fd;
}

// Moves what is there from one descriptor to the other; false at the end.
bool Relay(int from, int to)
{
    char chunk[4096];
    const ssize_t got = read(from, chunk, sizeof chunk);
    if (got <= 0)
        return got < 0 && (errno == EINTR || errno == EAGAIN);
    for (ssize_t sent = 0; sent < got;) {
        const ssize_t n = write(to, chunk + sent, static_cast<size_t>(got - sent));
        if (n < 0 && errno != EINTR)
            return false;
        sent += n > 0 ? n : 0;
    }
    return true;
}

void Refuse(int client)
{
    static const char text[] = "Port already in use\r\n";
    [[maybe_unused]] const ssize_t sent = send(client, text, sizeof text - 1, MSG_NOSIGNAL);
    close(client);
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
        const int client = accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0)
            Serve(client);
    }
}

// Joins the client to the device until either side ends; clients that come
// meanwhile are refused.
void TSimListener::Serve(int client)
{
    const int on = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const int device = open(Device().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (device < 0) {
        Refuse(client);
        return;
    }
    bool open = true;
    while (open && !FStopping) {
        pollfd fds[4] = {{client, POLLIN, 0}, {device, POLLIN, 0}, {FListen, POLLIN, 0}, {FWake[0], POLLIN, 0}};
        if (poll(fds, 4, -1) < 0)
            continue;
        if (fds[2].revents != 0) {
            const int second = accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
            if (second >= 0)
                Refuse(second);
        }
        if (fds[0].revents != 0)
            open = Relay(client, device);
        if (open && fds[1].revents != 0)
            open = Relay(device, client);
    }
    close(device);
    close(client);
}
