#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The few socket calls of the network port, by platform: POSIX sockets, or
// Winsock 2 on Windows. Errors are errno values (ECONNREFUSED, ETIMEDOUT,
// ECONNRESET, EPIPE, EINTR, EAGAIN, EINPROGRESS, ...), so that the shared code
// tells them apart in one way; a system error without such a value keeps the
// system's own number.

using TNetClock = std::chrono::steady_clock;

// A descriptor, or a Winsock SOCKET (whose INVALID_SOCKET is -1 here too).
using TSocket = std::intptr_t;
constexpr TSocket NoSocket = -1;

// One address a name stands for: a socket address of its family.
struct TSocketAddress {
    int Family = 0;
    std::vector<uint8_t> Bytes;
};

// The TCP addresses of host and port, taking numeric forms only or asking the
// resolver (which may take long). 0, or the resolver's error code.
int LookUpAddresses(const std::string& host, uint16_t port, bool numericOnly, std::vector<TSocketAddress>& addresses);
// The resolver's text for its error code.
std::string LookUpErrorText(int error);
// The system's text for an error.
std::string SocketErrorText(int error);

// A non-blocking TCP socket of the family, not inherited by child processes;
// NoSocket with the error.
TSocket OpenTcpSocket(int family, int& error);
// 0 when connected at once, EINPROGRESS while under way, else the error.
int StartConnect(TSocket socket, const TSocketAddress& address);
// Once the socket of a connect under way is writable: 0 or the error.
int ConnectOutcome(TSocket socket);
// A connected socket sends each write at once (no Nagle) and acknowledges
// what it receives at once where the system keeps that setting; 0 or the
// error of the first.
int TuneConnection(TSocket socket);
// Acknowledges the segments received at once, where the system forgets this
// after each receive.
void AcknowledgeAtOnce(TSocket socket);
// 0 or the error; the socket is gone either way. On failure the system's last
// error is left as the close set it, for RaiseLastOSError.
int CloseSocket(TSocket socket);

enum class TSocketEvent { Readable, Writable };
// Waits for the event until the deadline; false when it passed first. A failed
// connection counts as ready: the next call on the socket reports the error.
bool WaitForSocket(TSocket socket, TSocketEvent event, TNetClock::time_point deadline);

// What was sent or received without waiting, or -1 with the error. Receiving
// 0 bytes means the server closed. Sending to a closed connection raises no
// signal.
std::ptrdiff_t SendSome(TSocket socket, const uint8_t* bytes, std::size_t count, int& error);
std::ptrdiff_t ReceiveSome(TSocket socket, uint8_t* bytes, std::size_t count, int& error);
