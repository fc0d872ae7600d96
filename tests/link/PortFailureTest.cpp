#include "ProcessName.h"
#include "SimPort.h"
#include "TestFiles.h"

#include "DeviceOwner.h"
#include "Paths.h"
#include "PortFailure.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// Whom a user who may not open a device is sent to: never the group root.
struct TAdviceCase {
    const char* Name;
    TDeviceOwner Owner;
    std::string Advice;
};

void PrintTo(const TAdviceCase& row, std::ostream* out)
{
    *out << row.Name;
}

class AccessAdviceTest : public ::testing::TestWithParam<TAdviceCase> {};

TEST_P(AccessAdviceTest, NamesAGroupOnlyWhenItIsOneForSerialDevices)
{
    EXPECT_EQ(AccessAdvice(GetParam().Owner), GetParam().Advice);
}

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
    TComPort holder;
    holder.SetDevicePath(Sim.SlavePath());
    holder.Open();
    ASSERT_EQ(Link.OpenLink(), ZELResult::OpenFailed);
    EXPECT_EQ(LinkFailureDetail(Port, ZELResult::OpenFailed), Sim.SlavePath() + " – belegt von " + ThisProcess());
}

// COM7 of a temporary installation folder.
class PortDetailTest : public ::testing::Test {
protected:
    PortDetailTest()
    {
        SetInstallationFolder(Folder.Path());
        std::filesystem::create_directory(Folder.Path("ports"));
        Port.SetPortNumber(7);
    }
    ~PortDetailTest() override { SetInstallationFolder(""); }

    TTempFolder Folder;
    TComPort Port;
    TZELLink Link {Port};
};

TEST_F(PortDetailTest, MissingDeviceIsNamedWithThePort)
{
    std::filesystem::create_symlink(Folder.Path("missing-device"), Folder.Path("ports/COM7"));
    ASSERT_EQ(Link.OpenLink(), ZELResult::OpenFailed);
    EXPECT_EQ(LinkFailureDetail(Port, ZELResult::OpenFailed), "COM7: " + Folder.Path("ports/COM7") + " – fehlt");
}

TEST_F(PortDetailTest, OtherFailuresNameOnlyPortAndDevice)
{
    TZELSimulator sim;
    sim.SetFault(TSimFault::Silence);
    std::filesystem::create_symlink(sim.SlavePath(), Folder.Path("ports/COM7"));
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    TIdentityBlock identity {};
    ASSERT_EQ(Link.ReadIdentityBlock(identity), ZELResult::NotReady);
    EXPECT_EQ(LinkFailureDetail(Port, ZELResult::NotReady), "COM7: " + Folder.Path("ports/COM7"));
}

} // namespace
