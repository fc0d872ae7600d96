#include "link/ComPort.h"
#include "link/detail/NetworkPort.h"
#include "link/PortFailure.h"
#include "link/ZELLink.h"
#include "support/Paths.h"
#include "tests/common/LinkTimeouts.h"
#include "tests/common/RowName.h"
#include "tests/common/Ser2NetModes.h"
#include "tests/link/SimPort.h"
#include "tools/zelsim/ZELSimulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Waits of the network port that a busy machine cannot outlast: connecting
// and each answer of the negotiation.
constexpr TNetworkWaits GenerousWaits {.ConnectMs = 10000, .NegotiationMs = 10000};

// A simulated controller behind ser2net, and a link aimed at the server.
class NetworkPortTest : public testing::TestWithParam<TSer2NetModeRow> {
protected:
    void SetUp() override
    {
        if (!TSer2Net::Installed())
            GTEST_SKIP() << TSer2Net::MissingText;
        Sim.SetPacing(false);
        Server = std::make_unique<TSer2Net>(Sim.SlavePath(), GetParam().Mode);
        Port.SetDevicePath(Server->Name());
        Port.SetBackend(std::make_shared<TNetworkPortBackend>(GenerousWaits));
        Link.SetTimeouts(GenerousTimeouts()); // a starved ser2net must not miss the handshake
    }

    TZELSimulator Sim;
    std::unique_ptr<TSer2Net> Server;
    TComPort Port;
    TZELLink Link {Port};
};

TEST_P(NetworkPortTest, IdentityStatusAndAnImageFullOf0xFFGoThroughUnchanged)
{
    TZELImage image {};
    image.fill(0xFF);
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok) << Port.LastFailureReason();
    TIdentityBlock identity {};
    TStatusBlock status {};
    TZELImage readBack {};
    EXPECT_EQ(Link.ReadIdentityBlock(identity), ZELResult::Ok);
    EXPECT_EQ(identity, Sim.IdentityBlock());
    EXPECT_EQ(Link.ReadStatusBlock(status), ZELResult::Ok);
    EXPECT_EQ(Link.WriteImage(image), ZELResult::Ok);
    EXPECT_EQ(Sim.LastWrittenImage(), image);
    EXPECT_EQ(Link.ReadImage(0xFFFF, readBack), ZELResult::Ok);
    EXPECT_EQ(readBack, image);
    EXPECT_EQ(Link.CloseLink(), ZELResult::Ok);
}

// The network has no drain: the write returns after the line time of its
// bytes, as a serial write does, so the 100 ms for the final ACK start then.
TEST_P(NetworkPortTest, WriteLastsTheLineTimeOfItsBytes)
{
    const std::vector<uint8_t> bytes(1048, 0x00);
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    const TClock::time_point start = TClock::now();
    Port.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    EXPECT_GE(TClock::now() - start, std::chrono::microseconds(1048LL * 11 * 1000000 / 115200));
    Link.CloseLink();
}

// A second client of a server whose port is in use: the server accepts and
// hangs up with its reason. The second client waits for that as long as a
// busy machine may need; the server's hang-up ends the wait.
TEST_P(NetworkPortTest, PortInUseAtTheServerGivesCode1WithItsReason)
{
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    TComPort second;
    second.SetDevicePath(Server->Name());
    TNetworkWaits waits = GenerousWaits;
    waits.HangUpBaseMs = waits.HangUpLimitMs = 10000;
    second.SetBackend(std::make_shared<TNetworkPortBackend>(waits));
    TZELLink secondLink(second);

    EXPECT_EQ(secondLink.OpenLink(), ZELResult::OpenFailed);
    EXPECT_TRUE(Contains(LinkFailureDetail(second, ZELResult::OpenFailed),
                         Server->Name() + " – Server hat die Verbindung beendet: Port"))
        << LinkFailureDetail(second, ZELResult::OpenFailed);
    TIdentityBlock identity {};
    EXPECT_EQ(Link.ReadIdentityBlock(identity), ZELResult::Ok) << "the first client is not disturbed";
}

// The controller's device goes away in the middle of the image: ser2net
// hangs up, which is a failed read, not a time-out.
TEST_P(NetworkPortTest, ControllerHangingUpMidImageIsAFailedRead)
{
    Sim.SetFault(TSimFault::HangUp);
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    TZELImage image {};
    EXPECT_EQ(Link.ReadImage(Sim.ProgramNumber(), image), ZELResult::ReadFailed);
    Link.CloseLink();
    EXPECT_TRUE(Contains(LinkFailureDetail(Port, ZELResult::ReadFailed), "Server hat die Verbindung beendet"));
}

TEST_P(NetworkPortTest, SilentControllerIsNotReady)
{
    Sim.SetFault(TSimFault::Silence);
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    TIdentityBlock identity {};
    EXPECT_EQ(Link.ReadIdentityBlock(identity), ZELResult::NotReady);
    Link.CloseLink();
}

INSTANTIATE_TEST_SUITE_P(Modes, NetworkPortTest,
                         Ser2NetModes(),
                         RowName());

// A loopback port that completes connections and never says a word: the
// kernel accepts into the backlog, nobody reads.
class TSilentServer {
public:
    TSilentServer() : FFd(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(FFd, reinterpret_cast<sockaddr*>(&address), size);
        listen(FFd, 4);
        getsockname(FFd, reinterpret_cast<sockaddr*>(&address), &size);
        FPort = ntohs(address.sin_port);
    }
    ~TSilentServer() { close(FFd); }
    TSilentServer(const TSilentServer&) = delete;
    TSilentServer& operator=(const TSilentServer&) = delete;
    uint16_t Port() const { return FPort; }
    // A connection is waiting to be accepted.
    bool Connected() const
    {
        pollfd request {FFd, POLLIN, 0};
        return poll(&request, 1, 0) > 0;
    }

private:
    int FFd;
    uint16_t FPort = 0;
};

struct TFailureRow {
    std::string Name;
    std::string Scheme;          // "" for a refused port
    TResultCode OpenCode;
    std::string Reason;
};

class NetworkPortFailureTest : public testing::TestWithParam<TFailureRow> {};

// By the deadline (half a second for the negotiation, less for the rest;
// the bound leaves a busy machine room) and with the reason on the line
// under the message.
TEST_P(NetworkPortFailureTest, OpenFailsInTimeWithTheReason)
{
    const TFailureRow& row = GetParam();
    TSilentServer silent;
    TComPort port;
    port.SetDevicePath(row.Scheme.empty() ? "socket://127.0.0.1:" + std::to_string(TSer2Net::FreePort())
                                          : row.Scheme + "://127.0.0.1:" + std::to_string(silent.Port()));
    TZELLink link(port);
    const TClock::time_point start = TClock::now();
    EXPECT_EQ(link.OpenLink(), row.OpenCode);
    EXPECT_LT(TClock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(Contains(LinkFailureDetail(port, row.OpenCode), row.Reason)) << LinkFailureDetail(port, row.OpenCode);
    EXPECT_FALSE(port.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NetworkPortFailureTest,
    testing::Values(TFailureRow {"Refused", "", ZELResult::OpenFailed, " – Verbindung abgelehnt"},
                    TFailureRow {"Rfc2217ServerNeverAnswers", "rfc2217", ZELResult::OpenFailed,
                                 " – keine Antwort auf die RFC-2217-Aushandlung"},
                    TFailureRow {"UnknownScheme", "telnet", ZELResult::OpenFailed,
                                 " – ungültiger Name, erwartet socket://HOST:PORT oder rfc2217://HOST:PORT"}),
    RowName());

// A raw server that never answers is a controller that is not ready.
TEST(NetworkPortSilence, RawServerThatNeverAnswersGivesCode5)
{
    TSilentServer silent;
    TComPort port;
    port.SetDevicePath("socket://127.0.0.1:" + std::to_string(silent.Port()));
    TZELLink link(port);
    ASSERT_EQ(link.OpenLink(), ZELResult::Ok);
    TIdentityBlock identity {};
    EXPECT_EQ(link.ReadIdentityBlock(identity), ZELResult::NotReady);
    link.CloseLink();
}

// COM3 linked to a server's name reaches it; listing it does not connect.
TEST(NetworkPortEntry, PortsEntryLinkedToANetworkNameLeadsThere)
{
    TTempFolder folder;
    SetInstallationFolder(folder.Path());
    std::filesystem::create_directory(folder.Path("ports"));
    TSilentServer server;
    const std::string name = "rfc2217://127.0.0.1:" + std::to_string(server.Port());
    std::filesystem::create_symlink(name, folder.Path("ports/COM3"));
    EXPECT_EQ(ComPortDevice(3), name);
    EXPECT_EQ(ProbeComPort(3), TPortState::Available);
    EXPECT_FALSE(server.Connected()) << "listing does not connect";
    TComPort port;
    port.SetPortNumber(3);
    TZELLink link(port);
    EXPECT_EQ(link.OpenLink(), ZELResult::OpenFailed) << "the server stays silent";
    EXPECT_TRUE(server.Connected()) << "opening COM3 reaches the server";
    SetInstallationFolder(std::string());
}

} // namespace
