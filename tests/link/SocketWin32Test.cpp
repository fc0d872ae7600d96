/*
 * Checks network ports on Winsock against loopback servers built per test, with the same outcomes
 * as on POSIX sockets. TLoopbackServer binds to a free port and either leaves connections waiting
 * in its backlog or, given a client behaviour, accepts one client and runs it on a thread; Echo
 * and SayInUseAndHangUp are such behaviours. Tests drive TComPort directly, or through TZELLink's
 * OpenLink for the open failures, and check bytes, time-outs, result codes, port state and the
 * failure reason.
 */
#include "link/ComPort.h"
#include "link/ZELLink.h"
#include "tests/common/RowName.h"

#include <gtest/gtest.h>

#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

// Network ports on Winsock, against servers on the loopback address made
// here: the same outcomes as on POSIX sockets.
namespace {

using TClock = std::chrono::steady_clock;

// A loopback server that completes connections into its backlog; with a
// client behaviour it accepts one client and plays it on a thread.
class TLoopbackServer {
public:
    using TClient = std::function<void(SOCKET)>;

    explicit TLoopbackServer(TClient client = nullptr)
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        FListener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof address;
        bind(FListener, reinterpret_cast<sockaddr*>(&address), size);
        // Connections complete into this backlog even when nothing calls accept, which is how a
        // server that connects but never answers is played.
        listen(FListener, 4);
        getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &size);
        FPort = ntohs(address.sin_port);
        if (client)
            FThread = std::thread([this, client] {
                // Accepts one client only; accept fails with INVALID_SOCKET when Stop has closed
                // the listener first, and the thread then ends without running the behaviour.
                const SOCKET accepted = accept(FListener, nullptr, nullptr);
                if (accepted == INVALID_SOCKET)
                    return;
                client(accepted);
                // Closing once the behaviour returns is the hang-up the client sees, for example
                // right after SayInUseAndHangUp's words.
                closesocket(accepted);
            });
    }
    ~TLoopbackServer()
    {
        // Closing the listener first lets an accept still waiting return, so the join below cannot
        // block when no client ever connected.
        Stop();
        if (FThread.joinable())
            FThread.join();
        // Balances the WSAStartup of the constructor, one call each per server.
        WSACleanup();
    }
    TLoopbackServer(const TLoopbackServer&) = delete;
    TLoopbackServer& operator=(const TLoopbackServer&) = delete;

    std::string Name(const std::string& scheme) const { return scheme + "://127.0.0.1:" + std::to_string(FPort); }
    // Nobody listens on the port any more: connecting is refused.
    void Stop()
    {
        if (FListener != INVALID_SOCKET)
            closesocket(FListener);
        FListener = INVALID_SOCKET;
    }

private:
    SOCKET FListener = INVALID_SOCKET;
    uint16_t FPort = 0;
    std::thread FThread;
};

void Echo(SOCKET client)
{
    char chunk[512];
    int got = 0;
    // Echoes until recv gives 0 when the client closes, or -1 on an error.
    while ((got = recv(client, chunk, sizeof chunk, 0)) > 0)
        send(client, chunk, got, 0);
}

// After the first byte from the client.
void SayInUseAndHangUp(SOCKET client)
{
    char byte = 0;
    // Waits for one byte so that the words go out only after the client has written; the thread
    // closes the socket once this returns.
    recv(client, &byte, 1, 0);
    const std::string words = "Port already in use\r\n";
    send(client, words.data(), static_cast<int>(words.size()), 0);
}

TEST(SocketWin32, RawPortCarriesEveryByteValueBothWays)
{
    TLoopbackServer server(Echo);
    TComPort port;
    port.SetDevicePath(server.Name("socket"));
    port.Open();
    std::vector<uint8_t> bytes(256);
    // Bytes 0 to 255, each value once.
    std::iota(bytes.begin(), bytes.end(), uint8_t {0});
    port.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    std::vector<uint8_t> echoed(bytes.size());
    // All 256 bytes are expected back from this one Read.
    EXPECT_EQ(port.Read(echoed.data(), static_cast<int32_t>(echoed.size())), 256);
    EXPECT_EQ(echoed, bytes);
    port.Close();
}

TEST(SocketWin32, RawServerThatNeverAnswersGivesNothingAtTheTimeOut)
{
    TLoopbackServer silent;
    TComPort port;
    port.SetDevicePath(silent.Name("socket"));
    port.Open();
    port.SetReadTimeout(100);
    uint8_t byte = 0;
    const TClock::time_point start = TClock::now();
    // With nothing sent, Read gives 0 bytes rather than throwing, and only after the 100 ms set
    // above.
    EXPECT_EQ(port.Read(&byte, 1), 0);
    EXPECT_GE(TClock::now() - start, std::chrono::milliseconds(100)) << "the wait lasts its time-out";
    port.Close();
}

TEST(SocketWin32, ServerHangingUpIsAFailedReadWithItsWords)
{
    TLoopbackServer server(SayInUseAndHangUp);
    TComPort port;
    port.SetDevicePath(server.Name("socket"));
    port.Open();
    // Long enough that the read ends through the hang-up, not through the time-out.
    port.SetReadTimeout(5000);
    const uint8_t byte = 0x06;
    port.Write(&byte, 1);
    uint8_t answer[64];
    EXPECT_THROW(port.Read(answer, sizeof answer), EReadError);
    port.Close();
    // The reason carries the server's words without their line end, after a fixed prefix, and is
    // still there after Close.
    EXPECT_EQ(port.LastFailureReason(), "Server hat die Verbindung beendet: Port already in use");
}

struct TOpenFailureRow {
    std::string Name;
    std::string Scheme;
    bool Refused; // nobody listens; else nobody accepts
    TPortState State;
    std::string Reason;
};

class SocketWin32OpenFailure : public testing::TestWithParam<TOpenFailureRow> {};

// Code 1 within a second, with the reason for the line under the message.
TEST_P(SocketWin32OpenFailure, GivesCode1InTimeWithTheReason)
{
    const TOpenFailureRow& row = GetParam();
    TLoopbackServer server;
    // With the listener closed the connect is refused; otherwise the connect completes into the
    // backlog and the RFC 2217 negotiation gets no answer.
    if (row.Refused)
        server.Stop();
    TComPort port;
    port.SetDevicePath(server.Name(row.Scheme));
    TZELLink link(port);
    const TClock::time_point start = TClock::now();
    EXPECT_EQ(link.OpenLink(), ZELResult::OpenFailed);
    EXPECT_LT(TClock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(port.LastOpenState(), row.State);
    EXPECT_EQ(port.LastFailureReason(), row.Reason);
    EXPECT_FALSE(port.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SocketWin32OpenFailure,
    testing::Values(TOpenFailureRow {"Refused", "socket", true, TPortState::Missing, "Verbindung abgelehnt"},
                    TOpenFailureRow {"Rfc2217ServerNeverAnswers", "rfc2217", false, TPortState::InUse,
                                     "keine Antwort auf die RFC-2217-Aushandlung"}),
    RowName());

// The resolver's reason comes in UTF-8 from the system's text.
TEST(SocketWin32, HostThatDoesNotResolveGivesCode1WithTheReason)
{
    TComPort port;
    // .invalid is a top-level domain reserved never to resolve, so the failure comes from the
    // resolver.
    port.SetDevicePath("socket://zel-controller.invalid:4001");
    TZELLink link(port);
    EXPECT_EQ(link.OpenLink(), ZELResult::OpenFailed);
    // rfind from position 0 gives 0 only when the reason starts with this prefix; the rest is the
    // system's text.
    EXPECT_EQ(port.LastFailureReason().rfind("Name zel-controller.invalid nicht ", 0), 0u) << port.LastFailureReason();
}

} // namespace
