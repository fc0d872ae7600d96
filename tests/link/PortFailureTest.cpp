/*
 * Checks the text a link gives when its port fails: whom a user without access to a device is sent
 * to, the program holding a device, a COMn entry leading nowhere, and names that lead to something
 * other than a serial port. Each test makes the link fail first, by OpenLink or by a read that
 * ends NotReady, and only then asks LinkFailureDetail for that code. Tests with COMn entries point
 * the installation folder at a temporary folder holding a ports folder of symlinks, and set it
 * back to empty afterwards so that later tests see no temporary folder.
 */
#include "tests/common/ProcessName.h"
#include "tests/common/TestFiles.h"
#include "tests/link/SimPort.h"

#include "link/detail/DeviceOwner.h"
#include "link/PortFailure.h"
#include "support/Paths.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// Whom a user who may not open a device is sent to: never the group root.
struct TAdviceCase {
    const char* Name;
    // Built from owner name, group name and a flag; the rows show that with the flag set even
    // dialout gets no advice to join.
    TDeviceOwner Owner;
    std::string Advice;
};

// Lets the test runner print a row by its name instead of the bytes of the struct.
void PrintTo(const TAdviceCase& row, std::ostream* out)
{
    *out << row.Name;
}

class AccessAdviceTest : public ::testing::TestWithParam<TAdviceCase> {};

TEST_P(AccessAdviceTest, NamesAGroupOnlyWhenItIsOneForSerialDevices)
{
    EXPECT_EQ(AccessAdvice(GetParam().Owner), GetParam().Advice);
}

// Only dialout and uucp lead to a usermod command. Root, wheel, and dialout with the owner's flag
// set only name owner and group. An empty owner and group give "Eigentümer unbekannt".
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessAdviceTest,
    ::testing::Values(
        TAdviceCase {"Dialout", {"root", "dialout", false},
                     "der Gruppe dialout beitreten: sudo usermod -aG dialout $USER"},
        TAdviceCase {"Uucp", {"root", "uucp", false}, "der Gruppe uucp beitreten: sudo usermod -aG uucp $USER"},
        TAdviceCase {"Root", {"root", "root", false}, "Gerät gehört root, Gruppe root"},
        TAdviceCase {"Wheel", {"root", "wheel", false}, "Gerät gehört root, Gruppe wheel"},
        TAdviceCase {"UsersOwnGroup", {"root", "dialout", true}, "Gerät gehört root, Gruppe dialout"},
        TAdviceCase {"Unknown", {"", "", false}, "Eigentümer unbekannt"}),
    [](const ::testing::TestParamInfo<TAdviceCase>& info) { return std::string(info.param.Name); });

TEST_F(SimPortTest, HeldDeviceNamesTheProgramHoldingIt)
{
    // The holder stays open until the end of the test, so the link's own open of the same slave
    // path fails. The detail then names this test's process.
    TComPort holder;
    holder.SetDevicePath(Sim.SlavePath());
    holder.Open();
    ASSERT_EQ(Link.OpenLink(), ZELResult::OpenFailed);
    EXPECT_EQ(LinkFailureDetail(Port, ZELResult::OpenFailed), Sim.SlavePath() + " – belegt von " + ThisProcess());
}

// COM7 of a temporary installation folder.
class PortDetailTest : public ::testing::Test {
protected:
    // The installation folder is set before COM7 is chosen, so COM7 resolves to the ports folder
    // of the temporary folder.
    PortDetailTest()
    {
        SetInstallationFolder(Folder.Path());
        std::filesystem::create_directory(Folder.Path("ports"));
        Port.SetPortNumber(7);
    }
    // Resets the folder so that later tests do not resolve COMn into a folder that has been
    // deleted.
    ~PortDetailTest() override { SetInstallationFolder(""); }

    TTempFolder Folder;
    TComPort Port;
    TZELLink Link {Port};
};

TEST_F(PortDetailTest, MissingDeviceIsNamedWithThePortAndWhereItsLinkLeads)
{
    // The entry leads to a path that was never created. The detail shows entry, target and
    // "fehlt".
    std::filesystem::create_symlink(Folder.Path("missing-device"), Folder.Path("ports/COM7"));
    ASSERT_EQ(Link.OpenLink(), ZELResult::OpenFailed);
    EXPECT_EQ(LinkFailureDetail(Port, ZELResult::OpenFailed), "COM7 -> " + Folder.Path("missing-device") + " – fehlt");
}

TEST_F(PortDetailTest, OtherFailuresNameOnlyPortAndDevice)
{
    TZELSimulator sim;
    // A silent simulator lets the open succeed and the identity read end NotReady. The detail then
    // carries no reason, only entry and target.
    sim.SetFault(TSimFault::Silence);
    std::filesystem::create_symlink(sim.SlavePath(), Folder.Path("ports/COM7"));
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    TIdentityBlock identity {};
    ASSERT_EQ(Link.ReadIdentityBlock(identity), ZELResult::NotReady);
    EXPECT_EQ(LinkFailureDetail(Port, ZELResult::NotReady), "COM7 -> " + sim.SlavePath());
}

// The simulator removes its link when it ends; the failure that follows
// still names the device that was open, not what COM7 means by then.
TEST_F(PortDetailTest, LinkGoneAfterOpenStillNamesTheDeviceThatWasOpen)
{
    TZELSimulator sim;
    sim.SetFault(TSimFault::Silence);
    std::filesystem::create_symlink(sim.SlavePath(), Folder.Path("ports/COM7"));
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    // Removing the entry after the open must not change the detail, which keeps the target
    // resolved at open time.
    std::filesystem::remove(Folder.Path("ports/COM7"));
    TIdentityBlock identity {};
    ASSERT_EQ(Link.ReadIdentityBlock(identity), ZELResult::NotReady);
    Link.CloseLink();
    EXPECT_EQ(LinkFailureDetail(Port, ZELResult::NotReady), "COM7 -> " + sim.SlavePath());
}

// A device named directly through a chain of links (relative ones too) is
// named with the end of the chain.
TEST(NamedDeviceDetail, LinkToTheDeviceIsNamedWithItsTarget)
{
    TTempFolder folder;
    TZELSimulator sim;
    sim.SetFault(TSimFault::Silence);
    std::filesystem::create_symlink(sim.SlavePath(), folder.Path("pty"));
    // Relative link: controller leads to pty in the same folder, and pty leads to the slave path.
    std::filesystem::create_symlink("pty", folder.Path("controller"));
    TComPort port;
    port.SetDevicePath(folder.Path("controller"));
    TZELLink link {port};
    ASSERT_EQ(link.OpenLink(), ZELResult::Ok);
    TIdentityBlock identity {};
    ASSERT_EQ(link.ReadIdentityBlock(identity), ZELResult::NotReady);
    EXPECT_EQ(LinkFailureDetail(port, ZELResult::NotReady), folder.Path("controller") + " -> " + sim.SlavePath());
}

// Something at the name that is no serial port: not "fehlt".
struct TNotSerialRow {
    const char* Name;
    // Creates the thing under test inside the folder and returns the name to open.
    std::string (*Make)(const TTempFolder& folder);
};

void PrintTo(const TNotSerialRow& row, std::ostream* out)
{
    *out << row.Name;
}

class NotSerialDevice : public ::testing::TestWithParam<TNotSerialRow> {};

TEST_P(NotSerialDevice, IsReportedAsNoSerialPort)
{
    TTempFolder folder;
    const std::string device = GetParam().Make(folder);
    TComPort port;
    port.SetDevicePath(device);
    TZELLink link {port};
    ASSERT_EQ(link.OpenLink(), ZELResult::OpenFailed);
    // The open records NotSerial, and ProbePortDevice reports the same without any link.
    EXPECT_EQ(port.LastOpenState(), TPortState::NotSerial);
    EXPECT_EQ(LinkFailureDetail(port, ZELResult::OpenFailed), device + " – keine serielle Schnittstelle");
    EXPECT_EQ(ProbePortDevice(device), TPortState::NotSerial);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotSerialDevice,
    ::testing::Values(TNotSerialRow {"RegularFile",
                                     [](const TTempFolder& f) {
                                         WriteFileBytes(f.Path("file"), "x");
                                         return f.Path("file");
                                     }},
                      TNotSerialRow {"ReadOnlyFile",
                                     [](const TTempFolder& f) {
                                         WriteFileBytes(f.Path("file"), "x");
                                         // Only the owner may read it, yet the expected state is
                                         // still NotSerial, not an access failure.
                                         std::filesystem::permissions(f.Path("file"), std::filesystem::perms::owner_read);
                                         return f.Path("file");
                                     }},
                      TNotSerialRow {"Folder", [](const TTempFolder& f) { return f.Path(); }},
                      TNotSerialRow {"DevNull", [](const TTempFolder&) { return std::string("/dev/null"); }}),
    [](const ::testing::TestParamInfo<TNotSerialRow>& info) { return std::string(info.param.Name); });

} // namespace
