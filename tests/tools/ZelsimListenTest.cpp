#include "BackgroundProgram.h"
#include "ComPort.h"
#include "PortFailure.h"
#include "Ser2Net.h"
#include "ZELLink.h"

#include <gtest/gtest.h>

#include <csignal>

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
    ASSERT_EQ(link.OpenLink(), ZELResult::Ok) << first.LastFailureReason();
    TIdentityBlock identity {};
    EXPECT_EQ(link.ReadIdentityBlock(identity), ZELResult::Ok);

    TComPort second;
    second.SetDevicePath(name);
    TZELLink secondLink(second);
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
    ASSERT_EQ(link.OpenLink(), ZELResult::Ok) << port.LastFailureReason();
    TIdentityBlock identity {};
    EXPECT_EQ(link.ReadIdentityBlock(identity), ZELResult::ReadFailed);
    link.CloseLink();
    EXPECT_EQ(port.LastFailureReason(), "Server hat die Verbindung beendet");
}

} // namespace
