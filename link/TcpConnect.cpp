#include "TcpConnect.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// One name lookup on a thread of its own, so that the caller can give up at
// its deadline; whoever comes last frees the result.
struct TLookup {
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false;
    bool Abandoned = false;
    int Error = 0;
    addrinfo* List = nullptr;
};

using TAddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

addrinfo Hints(int flags)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    return hints;
}

TAddressList Resolve(const std::string& host, uint16_t port, TNetClock::time_point deadline, std::string& reason)
{
    const std::string service = std::to_string(port);
    const addrinfo numeric = Hints(AI_NUMERICHOST | AI_NUMERICSERV);
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), service.c_str(), &numeric, &list) == 0)
        return TAddressList(list, freeaddrinfo);
    const auto lookup = std::make_shared<TLookup>();
    std::thread([lookup, host, service] {
        const addrinfo hints = Hints(AI_NUMERICSERV | AI_ADDRCONFIG);
        addrinfo* found = nullptr;
        const int error = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
        std::lock_guard lock(lookup->Mutex);
        if (lookup->Abandoned && found)
            freeaddrinfo(found);
        lookup->Error = error;
        lookup->List = lookup->Abandoned ? nullptr : found;
        lookup->Finished = true;
        lookup->Done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->Mutex);
    if (!lookup->Done.wait_until(lock, deadline, [&] { return lookup->Finished; })) {
        lookup->Abandoned = true;
        reason = "Name " + host + " nicht rechtzeitig aufgelöst";
        return TAddressList(nullptr, freeaddrinfo);
    }
    if (lookup->Error != 0)
        reason = "Name " + host + " nicht auflösbar: " + gai_strerror(lookup->Error);
    return TAddressList(lookup->List, freeaddrinfo);
}

std::string ConnectFailureText(int error)
{
    switch (error) {
    case ECONNREFUSED:
        return "Verbindung abgelehnt";
    case ETIMEDOUT:
        return "keine Antwort (Zeitüberschreitung beim Verbinden)";
    default:
        return std::string("nicht erreichbar: ") + std::strerror(error);
    }
}

// 0 when connected, else the error.
int ConnectOne(int fd, const addrinfo& address, TNetClock::time_point deadline)
{
    if (connect(fd, address.ai_addr, address.ai_addrlen) == 0)
        return 0;
    if (errno != EINPROGRESS)
        return errno;
    if (!WaitForSocket(fd, POLLOUT, deadline))
        return ETIMEDOUT;
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        return errno;
    return error;
}

} // namespace

bool WaitForSocket(int fd, short events, TNetClock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TNetClock::now());
        pollfd request {fd, events, 0};
        const int ready = poll(&request, 1, static_cast<int>(std::max<int64_t>(0, left.count())));
        if (ready > 0)
            return true;
        if (ready == 0)
            return false;
        if (errno != EINTR)
            return true; // the next call on the socket reports the error
    }
}

int ConnectTcp(const std::string& host, uint16_t port, TNetClock::time_point deadline, std::string& reason)
{
    const TAddressList list = Resolve(host, port, deadline, reason);
    int error = ETIMEDOUT;
    for (const addrinfo* address = list.get(); address; address = address->ai_next) {
        const int fd = socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
        if (fd < 0) {
            error = errno;
            continue;
        }
        error = ConnectOne(fd, *address, deadline);
        const int on = 1;
        if (error == 0 && setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0)
            return fd;
        if (error == 0)
            error = errno;
        close(fd);
    }
    if (list)
        reason = ConnectFailureText(error);
    return -1;
}
