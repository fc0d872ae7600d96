#include "link/ComPort.h"
#include "link/LinkInterrupt.h"
#include "link/PortFailure.h"
#include "link/ZELLink.h"
#include "tests/common/LoopbackServer.h"
#include "tests/common/RowName.h"
#include "tests/common/ThreadState.h"
#include "tests/common/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// Network ports against servers of the test that send what no serial line
// behind them could: every wait ends by its deadline, a flood is a failed
// read, and a stop ends a wait at once.
namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;
using TBytes = std::vector<uint8_t>;

// WILL BINARY, DO BINARY, DO COM-PORT-OPTION: all a client asks for.
const TBytes Agreement = {255, 251, 0, 255, 253, 0, 255, 253, 44};

// Far beyond any bound of the port (half a second at most), far below a hang.
constexpr auto Bound = 10s;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Sends greeting, then unit over and over, pause apart, as long as the client
// takes it. The pause is the server's pace, not a wait for the client.
TLoopbackServer::TServe Repeating(TBytes greeting, TBytes unit, std::chrono::milliseconds pause)
{
    return [=](TLoopbackServer& server, int client) {
        if (!server.Send(client, greeting))
            return;
        while (server.Send(client, unit))
            std::this_thread::sleep_for(pause);
    };
}

struct THostileRow {
    std::string Name;
    std::string Scheme;
    TBytes Greeting;
    TBytes Unit;
    std::chrono::milliseconds Pause;
    std::string Reason;
};

class NetworkPortHostileOpenTest : public testing::TestWithParam<THostileRow> {};

TEST_P(NetworkPortHostileOpenTest, OpenFailsInTimeWithTheReason)
{
    const THostileRow& row = GetParam();
    TLoopbackServer server(Repeating(row.Greeting, row.Unit, row.Pause));
    TComPort port;
    port.SetDevicePath(row.Scheme + "://" + server.HostPort());
    TZELLink link(port);
    const TClock::time_point start = TClock::now();
    EXPECT_EQ(link.OpenLink(), ZELResult::OpenFailed);
    EXPECT_LT(TClock::now() - start, Bound);
    EXPECT_TRUE(Contains(LinkFailureDetail(port, ZELResult::OpenFailed), " – " + row.Reason))
        << LinkFailureDetail(port, ZELResult::OpenFailed);
}

// The server's bytes come in pieces this large, faster than the port takes them.
const TBytes Flood(65536, 'U');

INSTANTIATE_TEST_SUITE_P(
    Rows, NetworkPortHostileOpenTest,
    testing::Values(THostileRow {"DataInsteadOfAnswers", "rfc2217", {}, Flood, 0ms,
                                 "Server sendet mehr Daten, als eine Antwort fassen kann"},
                    THostileRow {"OptionRequestsWithoutEnd", "rfc2217", {}, {255, 253, 1, 255, 251, 1}, 0ms,
                                 "Server sendet Telnet-Befehle ohne Ende"},
                    THostileRow {"SubnegotiationWithoutEnd", "rfc2217", {255, 250, 44, 101}, TBytes(1024, 'x'), 0ms,
                                 "Server sendet eine Telnet-Unterverhandlung ohne Ende"}),
    RowName());

// Agrees to everything, and once it has the identity request (after the
// client's Telnet commands) sends unit over and over.
TLoopbackServer::TServe AgreeingThenRepeating(TBytes unit, std::chrono::milliseconds pause)
{
    return [=](TLoopbackServer& server, int client) {
        if (!server.Send(client, Agreement))
            return;
        int byte = 0;
        while ((byte = server.Receive(client)) >= 0 && byte != 0x14) {
        }
        if (byte == 0x14)
            Repeating({}, unit, pause)(server, client);
    };
}

// Opens the port to an RFC 2217 server and sends it a request.
void OpenAndAsk(TComPort& port, const TLoopbackServer& server)
{
    port.SetDevicePath("rfc2217://" + server.HostPort());
    port.Open();
    port.Write("\x14", 1);
}

// Telnet commands without end instead of an answer: the read fails at once
// instead of running as long as they come.
TEST(NetworkPortCommands, ReadFailsOnTelnetCommandsWithoutEnd)
{
    TBytes noOperations;
    for (int i = 0; i < 16384; ++i)
        noOperations.insert(noOperations.end(), {255, 241});
    TLoopbackServer server(AgreeingThenRepeating(noOperations, 0ms));
    TComPort port;
    ASSERT_NO_THROW(OpenAndAsk(port, server)) << port.LastFailureReason();
    port.SetReadTimeout(60000);
    uint8_t byte = 0;
    const TClock::time_point start = TClock::now();
    EXPECT_THROW(port.Read(&byte, 1), EReadError);
    EXPECT_LT(TClock::now() - start, Bound);
    port.Close();
    EXPECT_EQ(port.LastFailureReason(), "Server sendet Telnet-Befehle ohne Ende");
}

// A command now and then is no flood, and the read still ends at its time-out.
TEST(NetworkPortCommands, ReadWithCommandsTricklingEndsAtItsDeadline)
{
    TLoopbackServer server(AgreeingThenRepeating({255, 241}, 20ms));
    TComPort port;
    ASSERT_NO_THROW(OpenAndAsk(port, server)) << port.LastFailureReason();
    port.SetReadTimeout(300);
    TBytes answer(33);
    const TClock::time_point start = TClock::now();
    EXPECT_EQ(port.Read(answer.data(), 33), 0);
    EXPECT_LT(TClock::now() - start, Bound);
    port.Close();
}

// The server floods once it has a request. Dropping stale input, as before
// each request, fails instead of running on while the bytes come; each try
// ends by itself.
TEST(NetworkPortFlood, DiscardingInputFailsWhileTheServerFloods)
{
    TLoopbackServer server([](TLoopbackServer& self, int client) {
        if (self.Receive(client) >= 0)
            Repeating({}, Flood, 0ms)(self, client);
    });
    TComPort port;
    port.SetDevicePath("socket://" + server.HostPort());
    ASSERT_NO_THROW(port.Open()) << port.LastFailureReason();
    port.Write("\x14", 1);
    const bool failed = WaitUntil([&port] {
        try {
            port.DiscardInput();
            return false;
        } catch (const EReadError&) {
            return true;
        }
    });
    EXPECT_TRUE(failed);
    port.Close();
    EXPECT_EQ(port.LastFailureReason(), "Server sendet ohne Pause Daten");
}

struct TStopRow {
    std::string Name;
    // Starts a wait of a minute or more on the port.
    std::function<void(TComPort&)> Wait;
};

class NetworkPortStopTest : public testing::TestWithParam<TStopRow> {
protected:
    void TearDown() override { ResumeLinkWaits(); }
};

// A stop from another thread (as from a signal handler) ends a wait in
// flight within a slice, as a failure of its kind. The stop comes once the
// test's thread sleeps in the wait.
TEST_P(NetworkPortStopTest, StopEndsTheWaitAtOnce)
{
    TLoopbackServer server(TLoopbackServer::Silent);
    TComPort port;
    port.SetDevicePath("socket://" + server.HostPort());
    ASSERT_NO_THROW(port.Open()) << port.LastFailureReason();
    std::atomic<pid_t> waiter {0};
    std::atomic<TClock::time_point> stoppedAt {TClock::time_point::max()};
    bool stoppedInTheWait = false;
    std::thread stopper([&] {
        stoppedInTheWait = WaitUntil([&waiter] { return waiter != 0 && ThreadSleeps(waiter); });
        stoppedAt = TClock::now();
        InterruptLinkWaits();
    });
    bool failed = false;
    try {
        waiter = CurrentThreadId();
        GetParam().Wait(port);
    } catch (const Exception&) {
        failed = true;
    }
    const TClock::time_point end = TClock::now();
    stopper.join();
    EXPECT_TRUE(stoppedInTheWait) << "the test's thread never slept in the wait";
    EXPECT_TRUE(failed);
    EXPECT_LT(end - stoppedAt.load(), 2s) << "a minute's wait ends soon after the stop";
    port.Close();
    EXPECT_EQ(port.LastFailureReason(), "abgebrochen");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NetworkPortStopTest,
    testing::Values(TStopRow {"Read",
                              [](TComPort& port) {
                                  uint8_t byte = 0;
                                  port.SetReadTimeout(60000);
                                  port.Read(&byte, 1);
                              }},
                    // 100 kB take 95 s at 115200 baud.
                    TStopRow {"Write",
                              [](TComPort& port) {
                                  const TBytes bytes(100000, 0x55);
                                  port.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
                              }}),
    RowName());

TEST(NetworkPortStopped, OpenAfterAStopFailsAtOnce)
{
    TLoopbackServer server(TLoopbackServer::Silent);
    InterruptLinkWaits();
    TComPort port;
    port.SetDevicePath("socket://" + server.HostPort());
    TZELLink link(port);
    EXPECT_EQ(link.OpenLink(), ZELResult::OpenFailed);
    ResumeLinkWaits();
    EXPECT_EQ(LinkFailureDetail(port, ZELResult::OpenFailed), port.Device() + " – Verbindungsaufbau abgebrochen");
}

} // namespace
