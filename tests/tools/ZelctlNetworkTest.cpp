#include "document/DefaultProgram.h"
#include "tests/common/DocumentFields.h"
#include "tests/common/FixedClock.h"
#include "tests/common/LoopbackServer.h"
#include "tests/common/RowName.h"
#include "tests/common/Ser2NetModes.h"
#include "tests/common/TestFiles.h"
#include "tests/common/WaitUntil.h"
#include "tests/tools/BackgroundProgram.h"
#include "tests/tools/RunProgram.h"
#include "tools/zelsim/ZELSimulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr int ExitUsage = 64;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// zelctl installed in a temporary folder, and a simulated controller holding
// the program of Program.ZEL behind ser2net on the loopback address.
class ZelctlNetwork : public testing::TestWithParam<TSer2NetModeRow> {
protected:
    void SetUp() override
    {
        if (!TSer2Net::Installed())
            GTEST_SKIP() << TSer2Net::MissingText;
        fs::copy_file(ZELCTL_PATH, Folder.Path("zelctl"));
        fs::create_directory(Folder.Path("ports"));
        TSettingsList settings;
        ApplyDefaultSettings(settings);
        BuildDefaultProgram(Document, settings, 1, Sunday5March2006);
        Document.SaveToFile(ProgramFile());
        Sim.SetImage(ImageOf(Document));
        Sim.SetProgramNumber(Document.GetProgramNumber());
        Sim.SetTypeText(Document.GetTypeText());
        Server = std::make_unique<TSer2Net>(Sim.SlavePath(), GetParam().Mode);
    }

    std::string ProgramFile() const { return Folder.Path("Program.ZEL"); }
    TProgramRun Run(std::vector<std::string> args) const
    {
        args.insert(args.end(), {"--device", Server->Name(), "--timeout", "1000", "--quiet"});
        return RunPlain(args);
    }
    TProgramRun RunPlain(const std::vector<std::string>& args) const
    {
        return RunProgram(Folder.Path("zelctl"), args, Folder.Path());
    }

    TTempFolder Folder;
    TZELFile Document;
    TZELSimulator Sim;
    std::unique_ptr<TSer2Net> Server;
};

TEST_P(ZelctlNetwork, InfoDumpLoadVerifyAndStatusThroughTheServer)
{
    const TProgramRun info = Run({"info"});
    EXPECT_EQ(info.ExitStatus, 0) << info.Err;
    EXPECT_TRUE(Contains(info.Out, Document.GetTypeText())) << info.Out;

    const TProgramRun dump = Run({"dump", ProgramFile(), "--verify"});
    EXPECT_EQ(dump.ExitStatus, 0) << dump.Err;
    EXPECT_TRUE(Contains(dump.Out, "Dieser Vergleich war positiv!")) << dump.Out;

    const std::string loaded = Folder.Path("Geladen.ZEL");
    const TProgramRun load = Run({"load", loaded});
    EXPECT_EQ(load.ExitStatus, 0) << load.Err;
    TZELFile document;
    document.LoadFromFile(loaded);
    EXPECT_EQ(ImageOf(document), Sim.Image());

    const TProgramRun verify = Run({"verify", loaded});
    EXPECT_EQ(verify.ExitStatus, 0) << verify.Out << verify.Err;

    const TProgramRun status = Run({"status", "--json", "--file", ProgramFile()});
    EXPECT_EQ(status.ExitStatus, 0) << status.Err;
    EXPECT_TRUE(Contains(status.Out, "{\"name\":\"I32\",\"on\":")) << status.Out;
}

// A program image of 0xFF bytes (the byte Telnet escapes) goes there and back.
TEST_P(ZelctlNetwork, ImageFullOf0xFFRoundTrips)
{
    TZELImage image {};
    image.fill(0xFF);
    Sim.SetImage(image);
    const std::string loaded = Folder.Path("FF.ZEL");

    const TProgramRun load = Run({"load", loaded, "--number", "65535"});
    ASSERT_EQ(load.ExitStatus, 0) << load.Err;
    Sim.SetImage(TZELImage {});
    const TProgramRun dump = Run({"dump", loaded});
    EXPECT_EQ(dump.ExitStatus, 0) << dump.Err;

    TZELFile document;
    document.LoadFromFile(loaded);
    EXPECT_EQ(ImageOf(document), image);
    ASSERT_TRUE(Sim.HasWrittenImage());
    const TZELImage written = Sim.LastWrittenImage();
    EXPECT_TRUE(std::equal(written.begin(), written.begin() + 8183, image.begin())) << "all but the clock stamp";
}

// COM3 linked to the server: the ports list shows the address without
// connecting, and commands on COM3 reach the controller.
TEST_P(ZelctlNetwork, PortLinkedToTheServerIsListedAndReached)
{
    const TProgramRun link = RunPlain({"ports", "link", "3", Server->Name()});
    EXPECT_EQ(link.ExitStatus, 0) << link.Err;
    const TProgramRun list = RunPlain({"ports"});
    EXPECT_TRUE(Contains(list.Out, "COM3  " + Folder.Path("ports/COM3") + " -> " + Server->Name() +
                                       "  Netzwerkport, nicht geprüft"))
        << list.Out;
    EXPECT_TRUE(Sim.Transactions().empty());

    const TProgramRun info = RunPlain({"info", "--port", "3"});
    EXPECT_EQ(info.ExitStatus, 0) << info.Err;
    // The simulator notes the request after its answer, which zelctl may have
    // taken and ended on before.
    EXPECT_TRUE(WaitUntil([this] { return !Sim.Transactions().empty(); }));
    EXPECT_EQ(Sim.Transactions().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Modes, ZelctlNetwork,
                         Ser2NetModes(),
                         RowName());

struct TNameRow {
    std::string Name;
    std::vector<std::string> Args;
};

class ZelctlNetworkName : public testing::TestWithParam<TNameRow> {
protected:
    ZelctlNetworkName() { fs::copy_file(ZELCTL_PATH, Folder.Path("zelctl")); }
    TTempFolder Folder;
};

// A malformed network port is a usage error naming the forms; nothing is
// linked and nothing sent.
TEST_P(ZelctlNetworkName, MalformedNameIsAUsageErrorNamingTheForms)
{
    const TProgramRun run = RunProgram(Folder.Path("zelctl"), GetParam().Args, Folder.Path());
    EXPECT_EQ(run.ExitStatus, ExitUsage);
    EXPECT_TRUE(Contains(run.Err, "erwartet socket://HOST:PORT oder rfc2217://HOST:PORT")) << run.Err;
    EXPECT_FALSE(fs::exists(fs::symlink_status(Folder.Path("ports/COM3"))));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ZelctlNetworkName,
    testing::Values(TNameRow {"NoPort", {"info", "--device", "socket://127.0.0.1"}},
                    TNameRow {"PortOutOfRange", {"info", "--device", "rfc2217://127.0.0.1:70000"}},
                    TNameRow {"UnknownScheme", {"info", "--device", "telnet://127.0.0.1:23"}},
                    TNameRow {"LinkWithUnknownScheme", {"ports", "link", "3", "tcp://10.1.2.3:4001"}}),
    RowName());

// RFC 6761: a name under "invalid" is unknown without asking any resolver,
// so that nothing leaves the machine.
TEST(ZelctlNetworkHost, NameUnderInvalidFailsWithCode1WithoutLookingItUp)
{
    TTempFolder folder;
    fs::copy_file(ZELCTL_PATH, folder.Path("zelctl"));
    const std::string device = "rfc2217://zel-controller.invalid:4001";
    const TProgramRun run = RunProgram(folder.Path("zelctl"), {"info", "--json", "--device", device}, folder.Path());
    EXPECT_EQ(run.ExitStatus, 1) << run.Err;
    EXPECT_TRUE(Contains(run.Out, "\"result_code\":1,") && Contains(run.Out, "\"detail\":\"" + device +
                                      " – Name zel-controller.invalid nicht auflösbar: reservierter Name\""))
        << run.Out;
}

// A controller on a raw server that tells who it is and grants the image
// read, then stays silent; Granted once the PC said go ahead.
class TGrantingController {
public:
    std::string Name() const { return "socket://" + FServer.HostPort(); }
    bool Granted() const { return FGranted; }

private:
    void Serve(TLoopbackServer& server, int client)
    {
        for (int byte = server.Receive(client); byte >= 0; byte = server.Receive(client)) {
            if (byte == 0x14 && !server.Send(client, FIdentity))
                return;
            if (byte == 0x05 && (server.Receive(client) < 0 || server.Receive(client) < 0 || !server.Send(client, {0x02})))
                return;
            FGranted = FGranted || byte == 0x06;
        }
    }

    // A simulated controller's, so that it is one a controller gives.
    static std::vector<uint8_t> SimIdentity()
    {
        const TIdentityBlock identity = TZELSimulator().IdentityBlock();
        return std::vector<uint8_t>(identity.begin(), identity.end());
    }

    const std::vector<uint8_t> FIdentity = SimIdentity();
    std::atomic<bool> FGranted {false};
    TLoopbackServer FServer {[this](TLoopbackServer& server, int client) { Serve(server, client); }};
};

// The image would take 1.5 s to time out; a stop ends the wait at once and
// nothing is written.
TEST(ZelctlNetworkStop, StopDuringTheImageReadEndsTheWaitAtOnce)
{
    TTempFolder folder;
    fs::copy_file(ZELCTL_PATH, folder.Path("zelctl"));
    TGrantingController controller;
    const std::string file = folder.Path("Geladen.ZEL");
    TBackgroundProgram zelctl(folder.Path("zelctl"), {"load", file, "--device", controller.Name()}, folder.Path());
    ASSERT_TRUE(WaitUntil([&controller] { return controller.Granted(); }));

    const auto start = std::chrono::steady_clock::now();
    const TProgramEnd end = zelctl.Stop(SIGINT);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000)) << end.Err;
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
