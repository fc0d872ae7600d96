#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"
#include "tests/tools/BackgroundProgram.h"
#include "tests/tools/RunProgram.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// zelctl and zelsim copied into one folder, so that they share its ports/.
class ZelctlPorts : public testing::Test {
protected:
    ZelctlPorts()
    {
        fs::copy_file(ZELCTL_PATH, Folder.Path("zelctl"));
        fs::copy_file(ZELSIM_PATH, Folder.Path("zelsim"));
        fs::create_directory(Folder.Path("ports"));
    }
    TProgramRun Zelctl(const std::vector<std::string>& args) const
    {
        return RunProgram(Folder.Path("zelctl"), args, Folder.Path());
    }

    TTempFolder Folder;
    const std::string Entry = Folder.Path("ports/COM4");
};

// The simulator removes its link when it ends; taken away beneath it, the
// port would lead nowhere while zelsim still serves. --force takes it all
// the same, and the simulator then leaves the entry alone.
TEST_F(ZelctlPorts, UnlinkOfAPortASimulatorServesIsRefusedUnlessForced)
{
    TBackgroundProgram sim(Folder.Path("zelsim"), {"--port", "4"});
    const std::string device = sim.ReadLine();
    ASSERT_EQ(fs::read_symlink(Entry), device);

    const TProgramRun refused = Zelctl({"ports", "unlink", "4"});
    EXPECT_EQ(refused.ExitStatus, 73);
    EXPECT_NE(refused.Err.find(Entry + ": wird von zelsim bedient (Prozess "), std::string::npos) << refused.Err;
    EXPECT_NE(refused.Err.find("--force entfernt ihn jetzt"), std::string::npos) << refused.Err;
    EXPECT_EQ(fs::read_symlink(Entry), device);

    const TProgramRun forced = Zelctl({"ports", "unlink", "4", "--force"});
    EXPECT_EQ(forced.ExitStatus, 0) << forced.Err;
    EXPECT_FALSE(fs::exists(fs::symlink_status(Entry)));
    EXPECT_EQ(sim.Stop(SIGTERM).ExitStatus, 0);
    EXPECT_TRUE(fs::is_empty(Folder.Path("ports")));
}

TEST_F(ZelctlPorts, UnlinkOfALinkNoSimulatorServesNeedsNoForce)
{
    TBackgroundProgram killed(Folder.Path("zelsim"), {"--port", "4"});
    killed.ReadLine();
    EXPECT_EQ(killed.Stop(SIGKILL).Signal, SIGKILL);

    EXPECT_EQ(Zelctl({"ports", "unlink", "4"}).ExitStatus, 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(Entry)));
}

struct TLinkRow {
    std::string Name;
    std::string Target;   // as given on the command line, in the test's folder
    std::string Expected; // as stored, the folder's path in place of "~"
};

class ZelctlPortsLink : public ZelctlPorts, public testing::WithParamInterface<TLinkRow> {};

// The link is followed from wherever a program runs, so it holds an absolute
// path; a network port stays as it is.
TEST_P(ZelctlPortsLink, StoresAnAbsoluteTarget)
{
    const TProgramRun run = Zelctl({"ports", "link", "4", GetParam().Target});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    std::string expected = GetParam().Expected;
    if (expected.rfind('~', 0) == 0)
        expected.replace(0, 1, Folder.Path());
    EXPECT_EQ(fs::read_symlink(Entry).string(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ZelctlPortsLink,
    testing::Values(TLinkRow {"Absolute", "/dev/ttyUSB0", "/dev/ttyUSB0"},
                    TLinkRow {"Relative", "dev/ttyUSB0", "~/dev/ttyUSB0"},
                    TLinkRow {"RelativeUpwards", "../ttyUSB0", "~/../ttyUSB0"},
                    TLinkRow {"NetworkPort", "socket://127.0.0.1:4001", "socket://127.0.0.1:4001"}),
    RowName());

} // namespace
