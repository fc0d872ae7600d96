#include "link/ComPort.h"
#include "link/detail/TcpConnect.h"
#include "link/PortFailure.h"
#include "link/ZELLink.h"
#include "tests/common/LoopbackServer.h"
#include "tests/common/RowName.h"

#include <gtest/gtest.h>

#include <mutex>

// Names of network ports that are no numeric address go to the resolver in
// place; these tests put one in that answers from a table of the test, so
// that no name leaves the machine.
namespace {

std::mutex AskedMutex;
std::vector<std::string> Asked;

// "zel-controller.test" is the loopback address; every other name is unknown.
std::string TableResolver(const std::string& host, uint16_t port, std::vector<TSocketAddress>& addresses)
{
    {
        std::lock_guard lock(AskedMutex);
        Asked.push_back(host);
    }
    if (host != "zel-controller.test")
        return "Name unbekannt";
    LookUpAddresses("127.0.0.1", port, true, addresses);
    return std::string();
}

class NetworkLookupTest : public testing::Test {
protected:
    NetworkLookupTest()
    {
        SetNameResolver(TableResolver);
        std::lock_guard lock(AskedMutex);
        Asked.clear();
    }
    ~NetworkLookupTest() override { SetNameResolver(nullptr); }

    std::vector<std::string> AskedNames() const
    {
        std::lock_guard lock(AskedMutex);
        return Asked;
    }
    // Opens the link to device; the line under its message when it failed.
    std::string OpenFailure(const std::string& device)
    {
        Port.SetDevicePath(device);
        const TResultCode code = Link.OpenLink();
        Link.CloseLink();
        return code == ZELResult::Ok ? std::string() : LinkFailureDetail(Port, code);
    }

    TComPort Port;
    TZELLink Link {Port};
};

TEST_F(NetworkLookupTest, NameReachesTheServerTheResolverGives)
{
    TLoopbackServer server(TLoopbackServer::Silent); // a raw port that opens
    const std::string port = server.HostPort().substr(server.HostPort().find(':'));
    EXPECT_EQ(OpenFailure("socket://zel-controller.test" + port), "");
    EXPECT_EQ(AskedNames(), std::vector<std::string> {"zel-controller.test"});
}

TEST_F(NetworkLookupTest, UnknownNameGivesCode1WithTheResolversReason)
{
    EXPECT_EQ(OpenFailure("rfc2217://zel-controller.example:4001"),
              "rfc2217://zel-controller.example:4001 – Name zel-controller.example nicht auflösbar: Name unbekannt");
}

TEST_F(NetworkLookupTest, NumericAddressIsNotLookedUp)
{
    TLoopbackServer server(TLoopbackServer::Silent); // a raw port that opens
    EXPECT_EQ(OpenFailure("socket://" + server.HostPort()), "");
    EXPECT_TRUE(AskedNames().empty());
}

struct TReservedRow {
    std::string Name;
    std::string Host;
};

class NetworkLookupReservedTest : public NetworkLookupTest, public testing::WithParamInterface<TReservedRow> {};

// RFC 6761: names under "invalid" exist nowhere and are not asked for.
TEST_P(NetworkLookupReservedTest, NameUnderInvalidFailsWithoutAsking)
{
    const std::string device = "rfc2217://" + GetParam().Host + ":4001";
    EXPECT_EQ(OpenFailure(device), device + " – Name " + GetParam().Host + " nicht auflösbar: reservierter Name");
    EXPECT_TRUE(AskedNames().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, NetworkLookupReservedTest,
                         testing::Values(TReservedRow {"Plain", "zel-controller.invalid"},
                                         TReservedRow {"CapitalsAndRootDot", "ZEL.Invalid."},
                                         TReservedRow {"TheNameItself", "invalid"}),
                         RowName());

} // namespace
