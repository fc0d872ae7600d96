/*
 * Runs zelctl.exe under wine against the simulated controller, reached through a ser2net server on
 * the loopback address, once for each ser2net mode row, and checks that info and load work through
 * that server. A second test points both the Linux build and the wine build at a loopback port
 * given by TSer2Net::FreePort for each URL scheme. It requires the same exit status, stdout and
 * stderr from both.
 */
#include "tests/windows/WineZelctlFixture.h"

#include "tests/common/RowName.h"
#include "tests/common/Ser2Net.h"
#include "tests/common/Ser2NetModes.h"

#include <gtest/gtest.h>

#include <memory>

// zelctl.exe on Winsock, against the simulated controller behind the real
// ser2net on the loopback address.
namespace {

class WineZelctlNetwork : public WineZelctl, public testing::WithParamInterface<TSer2NetModeRow> {
protected:
    void SetUp() override
    {
        // The skip comes before Server is made, so no server is started when ser2net is absent.
        if (!TSer2Net::Installed())
            GTEST_SKIP() << TSer2Net::MissingText;
        Server = std::make_unique<TSer2Net>(Sim.SlavePath(), GetParam().Mode);
    }

    std::unique_ptr<TSer2Net> Server;
};

TEST_P(WineZelctlNetwork, InfoAndLoadThroughTheServer)
{
    const TProgramRun info = RunWine({"info", "--device", Server->Name()});
    EXPECT_EQ(info.ExitStatus, 0) << info.Err;
    EXPECT_TRUE(Contains(info.Out, Document.GetTypeText())) << info.Out;

    const std::string loaded = Folder.Path("Geladen.ZEL");
    const TProgramRun load = RunWine({"load", loaded, "--device", Server->Name()});
    EXPECT_EQ(load.ExitStatus, 0) << load.Err;
    TZELFile document;
    document.LoadFromFile(loaded);
    // The file written by load must hold exactly the simulator's image.
    EXPECT_EQ(ImageOf(document), Sim.Image());
}

INSTANTIATE_TEST_SUITE_P(Modes, WineZelctlNetwork, Ser2NetModes(), RowName());

// Result code, exit status and reason as on Linux, for both kinds of name.
TEST_F(WineZelctl, RefusedNetworkPortEndsAsOnLinux)
{
    for (const std::string scheme : {"socket", "rfc2217"}) {
        const std::vector<std::string> args = {"info", "--json", "--device",
                                               scheme + "://127.0.0.1:" + std::to_string(TSer2Net::FreePort())};
        const TProgramRun linux = RunPlain(args);
        const TProgramRun windows = RunWine(args);
        EXPECT_EQ(linux.ExitStatus, 1) << linux.Err;
        EXPECT_EQ(windows.ExitStatus, linux.ExitStatus) << windows.Err;
        EXPECT_TRUE(Contains(linux.Out, "\"result_code\":1,") &&
                    Contains(linux.Out, "\"detail\":\"" + args.back() + " – Verbindung abgelehnt\""))
            << linux.Out;
        // RunWine strips carriage returns, so this compares the texts line for line.
        EXPECT_EQ(windows.Out, linux.Out);
        EXPECT_EQ(windows.Err, linux.Err);
    }
}

} // namespace
