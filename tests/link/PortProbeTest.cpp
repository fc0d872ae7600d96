/*
 * Checks how ports are surveyed: ProbePorts sends each reachable port one identity request,
 * FoundSerialDevices lists device names without duplicates, and PortChoices offers COM numbers.
 * Each test builds an installation whose COMn entries lead to pseudo-terminals. Sim answers, Held
 * is opened by a second link to play a port held elsewhere, and Nothing never answers but records
 * what is written to it. The probe list has COM1 to COM9 first, at index n-1. After them come
 * found devices that no COMn leads to, and then the named devices.
 */
#include "link/ComPort.h"
#include "link/PortChoices.h"
#include "link/PortProbe.h"
#include "link/SerialDevices.h"
#include "tests/common/PseudoTerminal.h"
#include "tests/common/RowName.h"
#include "tests/common/SimInstallation.h"
#include "tools/zelsim/ZELSimulator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An installation with a controller, one that another program may hold, and
// a line with nothing on it.
class PortProbeTest : public testing::Test {
protected:
    PortProbeTest()
    {
        // Without pacing the simulators answer at once. Type text and state byte are set so the
        // probe's identity can be compared with them.
        Sim.SetPacing(false);
        Sim.SetTypeText("ZEL-64/N  V9.52");
        Sim.SetStateByte(0x40);
        Held.SetPacing(false);
    }

    TSimInstallation Installation;
    TZELSimulator Sim;
    TZELSimulator Held;
    TPseudoTerminal Nothing;
};

TEST_F(PortProbeTest, FindsTheControllersAndWritesNothingButTheIdentityRequest)
{
    Installation.LinkPort(2, Sim.SlavePath());
    Installation.LinkPort(4, Nothing.SlavePath());

    const std::vector<TPortProbe> probes = ProbePorts({});

    ASSERT_EQ(probes.size(), 9u);
    EXPECT_TRUE(probes[1].Answered());
    // The expected text has one trailing space more than the text that was set.
    EXPECT_EQ(IdentityTypeText(probes[1].Result.Identity), "ZEL-64/N  V9.52 ");
    EXPECT_EQ(probes[1].Result.Identity[0], 0x40) << "the state byte as the controller sent it";
    // COM4 leads to a line that opens but stays silent: Available, yet NotReady. COM1 has no entry
    // at all: Missing.
    EXPECT_EQ(probes[3].Result.State, TPortState::Available);
    EXPECT_EQ(probes[3].Result.Code, ZELResult::NotReady);
    EXPECT_EQ(probes[0].Result.State, TPortState::Missing);
    // The single byte on each line shows the probe sends nothing but the identity request.
    ASSERT_EQ(Sim.Transactions().size(), 1u);
    EXPECT_EQ(Sim.Transactions()[0].Received, std::vector<uint8_t> {ZELByte::IdentityRequest});
    EXPECT_EQ(Nothing.Written(), std::string(1, ZELByte::IdentityRequest));
}

// The holder keeps its port as it was: nothing written to it, and its own
// transactions go on.
TEST_F(PortProbeTest, LeavesAPortHeldByAnotherProgramAlone)
{
    Installation.LinkPort(6, Held.SlavePath());
    TComPort holder;
    holder.SetPortNumber(6);
    TZELLink link(holder);
    // The link holds COM6 before the probe, so the probe must see it as InUse and leave it
    // untouched.
    ASSERT_EQ(link.OpenLink(), ZELResult::Ok);

    const std::vector<TPortProbe> probes = ProbePorts({});

    EXPECT_EQ(probes[5].Result.State, TPortState::InUse);
    EXPECT_FALSE(probes[5].Answered());
    EXPECT_EQ(Held.BytesReceived(), 0);
    TIdentityBlock identity {};
    EXPECT_EQ(link.ReadIdentityBlock(identity), ZELResult::Ok);
    link.CloseLink();
}

// A network port is reached only when named; a device named is probed.
TEST_F(PortProbeTest, ProbesANetworkPortOnlyWhenNamed)
{
    // COM5 is a network name; probing it would mean connecting, so it is listed but not probed.
    Installation.LinkPort(5, "socket://127.0.0.1:1");

    // A named device is appended after COM9 at index 9, with number 0.
    const std::vector<TPortProbe> probes = ProbePorts({Sim.SlavePath()});

    EXPECT_FALSE(probes[4].Probed);
    EXPECT_FALSE(probes[4].Answered());
    ASSERT_EQ(probes.size(), 10u);
    EXPECT_EQ(probes[9].Number, 0);
    EXPECT_EQ(probes[9].Device, Sim.SlavePath());
    EXPECT_TRUE(probes[9].Answered());
}

TEST_F(PortProbeTest, SerialDevicesFoundOnceEachAndThoseOfNoPort)
{
    TPseudoTerminal adapter;
    TPseudoTerminal other;
    const std::string byId = Installation.AddSerialDevice("serial/by-id/usb-ZEL_Adapter-if00", adapter.SlavePath());
    Installation.AddSerialDevice("ttyUSB0", adapter.SlavePath()); // the same adapter by its other name
    const std::string usb10 = Installation.AddSerialDevice("ttyUSB10", other.SlavePath());
    const std::string usb2 = Installation.AddSerialDevice("ttyUSB2", Nothing.SlavePath());
    const std::string acm = Installation.AddSerialDevice("ttyACM0", Held.SlavePath());
    Installation.AddSerialDevice("ttyS0", Installation.Path("missing-device")); // no hardware behind it
    const std::string ttyS1 = Installation.AddSerialDevice("ttyS1", Sim.SlavePath());
    Installation.AddSerialDevice("console", Sim.SlavePath());

    // The adapter appears once, under its first name. ttyS0 leads to nothing and the console is
    // left out. ttyUSB2 comes before ttyUSB10, so the numbers sort by value, not as text.
    EXPECT_EQ(FoundSerialDevices(), (std::vector<std::string> {byId, usb2, usb10, acm, ttyS1}));

    Installation.LinkPort(3, Nothing.SlavePath());
    const std::vector<TPortProbe> probes = ProbePorts({});
    // ttyUSB2 is left out because COM3 already leads to the same line. That leaves by-id,
    // ttyUSB10, ttyACM0 and ttyS1 at indexes 9 to 12.
    ASSERT_EQ(probes.size(), 13u) << "COM1..COM9 and the four devices no COMn leads to";
    EXPECT_EQ(probes[9].Device, byId);
    EXPECT_EQ(probes[12].Device, ttyS1);
    EXPECT_TRUE(probes[12].Answered());
}

TEST_F(PortProbeTest, ChoicesOfferAFoundDeviceAsThePortInUseOrTheFirstFreeOne)
{
    TPseudoTerminal first;
    TPseudoTerminal third;
    Installation.LinkPort(1, first.SlavePath());
    Installation.LinkPort(3, third.SlavePath());
    const std::string adapter = Installation.AddSerialDevice("ttyUSB0", Sim.SlavePath());
    Installation.AddSerialDevice("ttyUSB1", third.SlavePath()); // COM3 already

    // COM5, the port in use, has no entry. It is offered with the found adapter ttyUSB0, and
    // ttyUSB1 is not offered because COM3 reaches it.
    std::vector<TPortChoice> choices = PortChoices(5);
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].Number, 1);
    EXPECT_EQ(choices[0].Device, ComPortDevice(1));
    EXPECT_FALSE(choices[0].LinksDevice);
    EXPECT_EQ(choices[1].Number, 3);
    EXPECT_EQ(choices[2].Number, 5) << "the port in use, missing now";
    EXPECT_EQ(choices[2].Device, adapter);
    EXPECT_TRUE(choices[2].LinksDevice);

    // COM3 opens, so the device goes to the lowest number without an entry, which is 2.
    EXPECT_EQ(PortChoices(3).back().Number, 2) << "the port in use can be opened: the first free one";
}

TEST_F(PortProbeTest, ChoicesOfferNoDeviceWhenEveryPortCanBeOpened)
{
    // With all nine numbers taken, no number is left for the found device.
    std::vector<std::unique_ptr<TPseudoTerminal>> lines;
    for (int n = 1; n <= 9; ++n) {
        lines.push_back(std::make_unique<TPseudoTerminal>());
        Installation.LinkPort(n, lines.back()->SlavePath());
    }
    Installation.AddSerialDevice("ttyUSB0", Sim.SlavePath());

    const std::vector<TPortChoice> choices = PortChoices(1);

    ASSERT_EQ(choices.size(), 9u);
    EXPECT_FALSE(choices.back().LinksDevice);
}

} // namespace
