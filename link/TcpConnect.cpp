#include "TcpConnect.h"

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// One name lookup on a thread of its own, so that the caller can give up at
// its deadline and leave it behind.
struct TLookup {
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false;
    int Error = 0;
    std::vector<TSocketAddress> Addresses;
};

std::vector<TSocketAddress> Resolve(const std::string& host, uint16_t port, TNetClock::time_point deadline, std::string& reason)
{
    std::vector<TSocketAddress> addresses;
    if (LookUpAddresses(host, port, true, addresses) == 0)
        return addresses;
    const auto lookup = std::make_shared<TLookup>();
    std::thread([lookup, host, port] {
        std::vector<TSocketAddress> found;
        const int error = LookUpAddresses(host, port, false, found);
        std::lock_guard lock(lookup->Mutex);
        lookup->Error = error;
        lookup->Addresses = std::move(found);
        lookup->Finished = true;
        lookup->Done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->Mutex);
    if (!lookup->Done.wait_until(lock, deadline, [&] { return lookup->Finished; })) {
        reason = "Name " + host + " nicht rechtzeitig aufgelöst";
        return addresses;
    }
    if (lookup->Error != 0)
        reason = "Name " + host + " nicht auflösbar: " + LookUpErrorText(lookup->Error);
    return std::move(lookup->Addresses);
}

std::string ConnectFailureText(int error)
{
    switch (error) {
    case ECONNREFUSED:
        return "Verbindung abgelehnt";
    case ETIMEDOUT:
        return "keine Antwort (Zeitüberschreitung beim Verbinden)";
    default:
        return "nicht erreichbar: " + SocketErrorText(error);
    }
}

// 0 when connected, else the error.
int ConnectOne(TSocket socket, const TSocketAddress& address, TNetClock::time_point deadline)
{
    const int error = StartConnect(socket, address);
    if (error != EINPROGRESS)
        return error;
    if (!WaitForSocket(socket, TSocketEvent::Writable, deadline))
        return ETIMEDOUT;
    return ConnectOutcome(socket);
}

} // namespace

TSocket ConnectTcp(const std::string& host, uint16_t port, TNetClock::time_point deadline, std::string& reason)
{
    const std::vector<TSocketAddress> addresses = Resolve(host, port, deadline, reason);
    int error = ETIMEDOUT;
    for (const TSocketAddress& address : addresses) {
        const TSocket socket = OpenTcpSocket(address.Family, error);
        if (socket == NoSocket)
            continue;
        error = ConnectOne(socket, address, deadline);
        if (error == 0)
            error = TuneConnection(socket);
        if (error == 0)
            return socket;
        CloseSocket(socket);
    }
    if (!addresses.empty())
        reason = ConnectFailureText(error);
    return NoSocket;
}
