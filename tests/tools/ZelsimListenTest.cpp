#include "link/ComPort.h"
#include "link/PortFailure.h"
#include "link/ZELLink.h"
#include "tests/common/LinkTimeouts.h"
#include "tests/common/LoopbackServer.h"
#include "tests/common/Ser2Net.h"
#include "tests/common/TestFiles.h"
#include "tests/common/WaitUntil.h"
#include "tests/tools/BackgroundProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// zelsim --listen on a free loopback port, with the options given; the
// address it prints as its second line.
std::string StartListening(TBackgroundProgram& sim)
{
    sim.ReadLine();
    return sim.ReadLine();
}

std::vector<std::string> ListenOptions(const std::string& port, std::vector<std::string> more)
{
    more.insert(more.begin(), {"--listen", port, "--no-pace"});
    return more;
}

// A raw TCP server: a client reaches the controller, a second client is
// turned away with the reason.
TEST(ZelsimListenTest, ServesOneClientOverTcpAndTurnsASecondAway)
{
    const std::string port = std::to_string(TSer2Net::FreePort());
    TBackgroundProgram sim(ZELSIM_PATH, ListenOptions(port, {}));
    const std::string name = StartListening(sim);
    ASSERT_EQ(name, "socket://127.0.0.1:" + port);

    TComPort first;
    first.SetDevicePath(name);
    TZELLink link(first);
    link.SetTimeouts(GenerousTimeouts());
    ASSERT_EQ(link.OpenLink(), ZELResult::Ok) << first.LastFailureReason();
    TIdentityBlock identity {};
    EXPECT_EQ(link.ReadIdentityBlock(identity), ZELResult::Ok);

    TComPort second;
    second.SetDevicePath(name);
    TZELLink secondLink(second);
    secondLink.SetTimeouts(GenerousTimeouts());
    EXPECT_EQ(secondLink.OpenLink(), ZELResult::OpenFailed);
    EXPECT_EQ(second.LastFailureReason(), "Server hat die Verbindung beendet: Port already in use");
    EXPECT_EQ(link.ReadIdentityBlock(identity), ZELResult::Ok) << "the first client stays";
    link.CloseLink();
    EXPECT_EQ(sim.Stop(SIGTERM).ExitStatus, 0);
}

// The device hanging up drops the client: a failed read.
TEST(ZelsimListenTest, HangUpOfTheDeviceDropsTheClient)
{
    TBackgroundProgram sim(ZELSIM_PATH, ListenOptions(std::to_string(TSer2Net::FreePort()), {"--fault", "hangup"}));
    TComPort port;
    port.SetDevicePath(StartListening(sim));
    TZELLink link(port);
    link.SetTimeouts(GenerousTimeouts());
    ASSERT_EQ(link.OpenLink(), ZELResult::Ok) << port.LastFailureReason();
    TIdentityBlock identity {};
    EXPECT_EQ(link.ReadIdentityBlock(identity), ZELResult::ReadFailed);
    link.CloseLink();
    EXPECT_EQ(port.LastFailureReason(), "Server hat die Verbindung beendet");
}

// A client that asks for many images at once and reads none of them: its
// receive buffer kept small, so that the answers pile up in the server.
class TDeafClient {
public:
    TDeafClient(uint16_t port, uint16_t number, int requests) : FFd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const int size = 4096;
        setsockopt(FFd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(FFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect");
        std::string burst;
        for (int i = 0; i < requests; ++i)
            burst += {char(ZELByte::ReadRequest), char(number & 0xFF), char(number >> 8), char(ZELByte::Ack)};
        if (send(FFd, burst.data(), burst.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(burst.size()))
            throw std::runtime_error("cannot send the burst");
    }
    TDeafClient(const TDeafClient&) = delete;
    TDeafClient& operator=(const TDeafClient&) = delete;
    ~TDeafClient() { close(FFd); }

    // Reads what the server sent until it closes; false when it has not
    // closed within the limit. Reading, the client is deaf no more.
    bool WasDropped() const
    {
        return WaitUntil([this] {
            char chunk[65536];
            ssize_t got = 0;
            while ((got = recv(FFd, chunk, sizeof chunk, MSG_DONTWAIT)) > 0) {
            }
            return got == 0 || (got < 0 && errno == ECONNRESET);
        });
    }

private:
    int FFd;
};

// One identity request and one image read over a fresh connection; false
// when the server did not let it in or did not answer in full.
bool AnswersCorrectly(const std::string& name, uint16_t number, const TZELImage& expected)
{
    TComPort port;
    port.SetDevicePath(name);
    TZELLink link(port);
    link.SetTimeouts(GenerousTimeouts());
    TIdentityBlock identity {};
    TZELImage image {};
    const bool answered = link.OpenLink() == ZELResult::Ok && link.ReadIdentityBlock(identity) == ZELResult::Ok &&
                          link.ReadImage(number, image) == ZELResult::Ok;
    link.CloseLink();
    return answered && IdentityTypeText(identity) == "ZEL-32/N3,V9.5  " &&
           std::equal(image.begin(), image.begin() + 6790, expected.begin());
}

// Before, the relay blocked writing answers to the deaf client while the
// simulator blocked writing more of them: nobody was served again. Now the
// deaf client is dropped, what it asked for is discarded, and the next
// client gets its own answers.
TEST(ZelsimListenTest, AClientThatDoesNotReadIsDroppedAndTheNextOneIsServed)
{
    TTempFolder folder;
    TZELImage image {};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i % 253);
    WriteFileBytes(folder.Path("raw.bin"), std::string(image.begin(), image.end()));
    const uint16_t port = TSer2Net::FreePort();
    TBackgroundProgram sim(ZELSIM_PATH, ListenOptions(std::to_string(port), {"--image", folder.Path("raw.bin"),
                                                                              "--number", "4660"}));
    const std::string name = StartListening(sim);
    ASSERT_EQ(name, "socket://127.0.0.1:" + std::to_string(port));

    // 8 MB of answers: more than the kernel buffers between the two.
    TDeafClient deaf(port, 4660, 1000);

    // A second client is let in only once the first is gone.
    EXPECT_TRUE(WaitUntil([&] { return AnswersCorrectly(name, 4660, image); }, {}, std::chrono::seconds(60)));
    EXPECT_TRUE(deaf.WasDropped());
    EXPECT_EQ(sim.Stop(SIGTERM).ExitStatus, 0);
}

// An address that another program listens at: zelsim names it and ends
// before it prints anything a caller could take for a served device.
TEST(ZelsimListenTest, BusyAddressIsNamedAndNothingIsPrinted)
{
    const TLoopbackServer busy([](TLoopbackServer&, int client) { close(client); });
    TBackgroundProgram sim(ZELSIM_PATH, ListenOptions(busy.HostPort(), {}));

    const TProgramEnd end = sim.Finish(20000);

    EXPECT_EQ(end.ExitStatus, 1);
    EXPECT_EQ(end.Out, "");
    EXPECT_EQ(end.Err, "zelsim: Die Adresse " + busy.HostPort() + " ist belegt (" + std::strerror(EADDRINUSE) + ")\n");
}

} // namespace
