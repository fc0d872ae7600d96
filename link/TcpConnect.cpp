/*
 * Turns a host and port into a connected socket within one deadline. Resolve first tries the host
 * as a numeric address and refuses names under "invalid". Otherwise it runs the current resolver
 * on a detached thread and waits for it in slices, so a stop or the deadline can end the wait.
 * ConnectTcp then tries each address in turn with a new socket and turns the last error into the
 * reason text.
 */
#include "link/detail/TcpConnect.h"

#include "link/detail/SocketWait.h"
#include "link/LinkInterrupt.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

std::string SystemResolver(const std::string& host, uint16_t port, std::vector<TSocketAddress>& addresses)
{
    const int error = LookUpAddresses(host, port, false, addresses);
    // An empty string means success, and any other text is the reason the lookup failed.
    return error == 0 ? std::string() : LookUpErrorText(error);
}

// Atomic so that SetNameResolver can swap the resolver while lookups run. Each lookup loads it
// once, when it starts.
std::atomic<TNameResolver> Resolver {SystemResolver};

// RFC 6761: "invalid" and the names under it exist nowhere.
bool ReservedAsInvalid(const std::string& host)
{
    std::string name(host);
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    const std::string label = "invalid";
    // For example, "Host.INVALID." becomes "host.invalid" and matches, while "notinvalid" does
    // not, since the dot is required.
    return name == label || (name.size() > label.size() && name.ends_with("." + label));
}

// One name lookup on a thread of its own, so that the caller can give up at
// its deadline and leave it behind.
struct TLookup {
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false;
    std::string Error;
    std::vector<TSocketAddress> Addresses;
};

std::shared_ptr<TLookup> StartLookup(const std::string& host, uint16_t port)
{
    const auto lookup = std::make_shared<TLookup>();
    // The thread holds its own shared_ptr, so the TLookup outlives a caller that gave up at its
    // deadline.
    std::thread([lookup, host, port, resolver = Resolver.load()] {
        std::vector<TSocketAddress> found;
        std::string error = resolver(host, port, found);
        // A lookup that ends with no error and no address still counts as a failure.
        if (error.empty() && found.empty())
            error = "keine Adresse";
        std::lock_guard lock(lookup->Mutex);
        lookup->Error = std::move(error);
        lookup->Addresses = std::move(found);
        lookup->Finished = true;
        lookup->Done.notify_all();
    }).detach();
    return lookup;
}

// The lookup's end, the deadline or a stop, whichever comes first; true at the end.
bool AwaitLookup(TLookup& lookup, TNetClock::time_point deadline)
{
    std::unique_lock lock(lookup.Mutex);
    // Each wait lasts at most one slice, so a stop is noticed; the loop also absorbs spurious
    // wake-ups.
    while (!lookup.Finished && !LinkWaitsInterrupted() && TNetClock::now() < deadline)
        lookup.Done.wait_until(lock, std::min(deadline, TNetClock::now() + LinkInterruptSlice));
    return lookup.Finished;
}

std::vector<TSocketAddress> Resolve(const std::string& host, uint16_t port, TNetClock::time_point deadline, std::string& reason)
{
    std::vector<TSocketAddress> addresses;
    // A literal address needs no thread and is returned at once.
    if (LookUpAddresses(host, port, true, addresses) == 0)
        return addresses;
    if (ReservedAsInvalid(host)) {
        reason = "Name " + host + " nicht auflösbar: reservierter Name";
        return addresses;
    }
    const std::shared_ptr<TLookup> lookup = StartLookup(host, port);
    // The lookup thread keeps running after a stop or the deadline and fills the abandoned TLookup
    // later.
    if (!AwaitLookup(*lookup, deadline)) {
        reason = LinkWaitsInterrupted() ? "Verbindungsaufbau abgebrochen"
                                        : "Name " + host + " nicht rechtzeitig aufgelöst";
        return addresses;
    }
    std::lock_guard lock(lookup->Mutex);
    if (!lookup->Error.empty())
        reason = "Name " + host + " nicht auflösbar: " + lookup->Error;
    // Finished is set, so the thread no longer writes, and the addresses can be moved out.
    return std::move(lookup->Addresses);
}

std::string ConnectFailureText(int error)
{
    switch (error) {
    case ECONNREFUSED:
        return "Verbindung abgelehnt";
    case ETIMEDOUT:
        return "keine Antwort (Zeitüberschreitung beim Verbinden)";
    case EINTR:
        return "Verbindungsaufbau abgebrochen";
    default:
        return "nicht erreichbar: " + SocketErrorText(error);
    }
}

// 0 when connected, else the error (EINTR for a stop).
int ConnectOne(TSocket socket, const TSocketAddress& address, TNetClock::time_point deadline)
{
    const int error = StartConnect(socket, address);
    // A result of 0 (connected at once) or any error other than a pending one ends the attempt
    // here.
    if (error != EINPROGRESS)
        return error;
    const TWaitEnd end = AwaitSocket(socket, TSocketEvent::Writable, deadline);
    if (end == TWaitEnd::Ready)
        return ConnectOutcome(socket);
    // A stop becomes EINTR, which makes ConnectTcp skip the remaining addresses.
    return end == TWaitEnd::Deadline ? ETIMEDOUT : EINTR;
}

} // namespace

void SetNameResolver(TNameResolver resolver)
{
    Resolver.store(resolver ? resolver : SystemResolver);
}

TSocket ConnectTcp(const std::string& host, uint16_t port, TNetClock::time_point deadline, std::string& reason)
{
    const std::vector<TSocketAddress> addresses = Resolve(host, port, deadline, reason);
    // This value only needs to differ from EINTR so that the first address is tried, because every
    // attempt overwrites it.
    int error = ETIMEDOUT;
    for (const TSocketAddress& address : addresses) {
        if (error == EINTR)
            break;
        const TSocket socket = OpenTcpSocket(address.Family, error);
        // A socket that cannot be opened keeps its error, and the loop moves on to the next
        // address.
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
