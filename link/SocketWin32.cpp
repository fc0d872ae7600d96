#include "link/detail/Socket.h"

#include "support/SystemError.h"
#include "support/Utf16.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <mstcpip.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace {

SOCKET Handle(TSocket socket)
{
    return static_cast<SOCKET>(socket);
}

// Winsock 2.2 for the whole process, started by the first call that needs it;
// the system ends it with the process. A failed start shows in the calls.
void StartWinsock()
{
    static const int error = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data);
    }();
    static_cast<void>(error);
}

// The Winsock errors the shared code tells apart, as errno values.
struct TErrorPair {
    int System;
    int Errno;
};

constexpr TErrorPair ErrorPairs[] = {
    {WSAEINTR, EINTR},
    {WSAEWOULDBLOCK, EAGAIN},
    {WSAEINPROGRESS, EINPROGRESS},
    {WSAECONNREFUSED, ECONNREFUSED},
    {WSAETIMEDOUT, ETIMEDOUT},
    {WSAECONNRESET, ECONNRESET},
    // Windows aborts the connection when the server reset it while we sent.
    {WSAECONNABORTED, ECONNRESET},
    {WSAESHUTDOWN, EPIPE},
};

int Errno(int system)
{
    for (const TErrorPair& pair : ErrorPairs)
        if (pair.System == system)
            return pair.Errno;
    return system;
}

int LastError()
{
    return Errno(WSAGetLastError());
}

} // namespace

int LookUpAddresses(const std::string& host, uint16_t port, bool numericOnly, std::vector<TSocketAddress>& addresses)
{
    StartWinsock();
    ADDRINFOW hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = numericOnly ? AI_NUMERICHOST | AI_NUMERICSERV : AI_NUMERICSERV | AI_ADDRCONFIG;
    ADDRINFOW* list = nullptr;
    const int error = GetAddrInfoW(Utf16(host).c_str(), std::to_wstring(port).c_str(), &hints, &list);
    if (error != 0)
        return error;
    for (const ADDRINFOW* address = list; address; address = address->ai_next) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(address->ai_addr);
        addresses.push_back({address->ai_family, std::vector<uint8_t>(bytes, bytes + address->ai_addrlen)});
    }
    FreeAddrInfoW(list);
    return 0;
}

// The resolver's errors are Winsock errors.
std::string LookUpErrorText(int error)
{
    return SystemErrorText(error);
}

std::string SocketErrorText(int error)
{
    for (const TErrorPair& pair : ErrorPairs)
        if (pair.Errno == error)
            return SystemErrorText(pair.System);
    return SystemErrorText(error);
}

// Windows answers a refused connection attempt by sending it again twice,
// which takes longer than the connect time-out: the refusal would look like
// silence. A lost first attempt is repeated only after a second or more, past
// that time-out anyway. (Wine refuses the setting; its Linux stack reports a
// refusal at once.)
TSocket OpenTcpSocket(int family, int& error)
{
    StartWinsock();
    const SOCKET socket = WSASocketW(family, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    u_long nonBlocking = 1;
    if (socket == INVALID_SOCKET || ioctlsocket(socket, FIONBIO, &nonBlocking) != 0) {
        error = LastError();
        if (socket != INVALID_SOCKET)
            closesocket(socket);
        return NoSocket;
    }
    TCP_INITIAL_RTO_PARAMETERS once {TCP_INITIAL_RTO_UNSPECIFIED_RTT, TCP_INITIAL_RTO_NO_SYN_RETRANSMISSIONS};
    DWORD size = 0;
    WSAIoctl(socket, SIO_TCP_INITIAL_RTO, &once, sizeof once, nullptr, 0, &size, nullptr, nullptr);
    error = 0;
    return static_cast<TSocket>(socket);
}

int StartConnect(TSocket socket, const TSocketAddress& address)
{
    const auto* target = reinterpret_cast<const sockaddr*>(address.Bytes.data());
    if (connect(Handle(socket), target, static_cast<int>(address.Bytes.size())) == 0)
        return 0;
    const int error = WSAGetLastError();
    return error == WSAEWOULDBLOCK ? EINPROGRESS : Errno(error);
}

int ConnectOutcome(TSocket socket)
{
    int error = 0;
    int size = sizeof error;
    if (getsockopt(Handle(socket), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0)
        return LastError();
    return Errno(error);
}

// Windows delays the acknowledgement of received segments by up to 200 ms, and
// a server that waits for it before sending the rest of an answer (Nagle)
// would miss the 100 ms of the protocol; acknowledging every segment keeps
// answers at the line's pace. The setting stays (Windows 8 and later; older
// systems and wine refuse it and keep their delay).
int TuneConnection(TSocket socket)
{
    const BOOL on = TRUE;
    if (setsockopt(Handle(socket), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on) != 0)
        return LastError();
    int everySegment = 1;
    DWORD size = 0;
    WSAIoctl(Handle(socket), SIO_TCP_SET_ACK_FREQUENCY, &everySegment, sizeof everySegment, nullptr, 0, &size, nullptr, nullptr);
    return 0;
}

// Set once for the connection by TuneConnection.
void AcknowledgeAtOnce(TSocket)
{
}

int CloseSocket(TSocket socket)
{
    return closesocket(Handle(socket)) == 0 ? 0 : LastError();
}

// select, not WSAPoll: WSAPoll does not report a failed connect on Windows
// before 10 version 2004. A failed connect shows in the exception set. The
// system's timer may end the wait a little early, hence the loop.
bool WaitForSocket(TSocket socket, TSocketEvent event, TNetClock::time_point deadline)
{
    for (;;) {
        const auto left = std::max(std::chrono::ceil<std::chrono::microseconds>(deadline - TNetClock::now()),
                                   std::chrono::microseconds(0));
        fd_set wanted;
        fd_set failed;
        FD_ZERO(&wanted);
        FD_ZERO(&failed);
        FD_SET(Handle(socket), &wanted);
        FD_SET(Handle(socket), &failed);
        timeval limit {static_cast<long>(left.count() / 1000000), static_cast<long>(left.count() % 1000000)};
        const bool readable = event == TSocketEvent::Readable;
        const int ready = select(0, readable ? &wanted : nullptr, readable ? nullptr : &wanted, &failed, &limit);
        if (ready != 0)
            return true; // an error: the next call on the socket reports it
        if (TNetClock::now() >= deadline)
            return false;
    }
}

std::ptrdiff_t SendSome(TSocket socket, const uint8_t* bytes, std::size_t count, int& error)
{
    const int sent = send(Handle(socket), reinterpret_cast<const char*>(bytes),
                          static_cast<int>(std::min<std::size_t>(count, INT_MAX)), 0);
    error = sent < 0 ? LastError() : 0;
    return sent;
}

std::ptrdiff_t ReceiveSome(TSocket socket, uint8_t* bytes, std::size_t count, int& error)
{
    const int got = recv(Handle(socket), reinterpret_cast<char*>(bytes), static_cast<int>(std::min<std::size_t>(count, INT_MAX)), 0);
    error = got < 0 ? LastError() : 0;
    return got;
}
