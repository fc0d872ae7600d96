#include "tests/common/TestFiles.h"

#include "link/ComPort.h"
#include "link/detail/Win32Port.h"
#include "link/PortFailure.h"
#include "link/PortPaths.h"

#include <gtest/gtest.h>

namespace {

// A port number no system has: wine maps no device to it.
constexpr int32_t AbsentPort = 250;

// A file in a folder whose name holds an "ü", standing in for a device that
// is no COM port.
class Win32PortFile : public ::testing::Test {
protected:
    Win32PortFile() { WriteFileBytes(Device, ""); }

    TTempFolder Folder;
    const std::string Device = Folder.Path("gerät");
};

// No ports folder is looked at: Windows allows no file named COMn anyway.
TEST(Win32PortNames, ComNIsTheSystemsOwnPortInTheDeviceNamespace)
{
    for (const int32_t n : {1, 3, 9, 12, AbsentPort}) {
        const std::string device = "\\\\.\\COM" + std::to_string(n);
        EXPECT_EQ(DefaultDevice(n), device);
        EXPECT_EQ(ComPortDevice(n), device);
        EXPECT_EQ(ComPortTarget(n), device);
    }
}

struct TNameCase {
    const char* Name;
    std::string Given;
    std::string Device;
};

void PrintTo(const TNameCase& row, std::ostream* out)
{
    *out << row.Name;
}

class NamedDeviceTest : public ::testing::TestWithParam<TNameCase> {};

TEST_P(NamedDeviceTest, ComNInAnyCaseIsTheSystemsPortAndOtherNamesStay)
{
    EXPECT_EQ(NamedDevice(GetParam().Given), GetParam().Device);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedDeviceTest,
    ::testing::Values(TNameCase {"Upper", "COM12", "\\\\.\\COM12"}, TNameCase {"Lower", "com3", "\\\\.\\COM3"},
                      TNameCase {"Mixed", "cOm250", "\\\\.\\COM250"},
                      TNameCase {"DeviceNamespace", "\\\\.\\COM5", "\\\\.\\COM5"},
                      TNameCase {"NoNumber", "COM", "COM"}, TNameCase {"Zero", "COM0", "COM0"},
                      TNameCase {"LeadingZero", "COM05", "COM05"}, TNameCase {"Letters", "COM1X", "COM1X"},
                      TNameCase {"Path", "C:\\zel\\COM1", "C:\\zel\\COM1"},
                      TNameCase {"Network", "socket://localhost:4000", "socket://localhost:4000"}),
    [](const ::testing::TestParamInfo<TNameCase>& info) { return std::string(info.param.Name); });

TEST(Win32Port, AbsentPortIsMissingAndStaysClosed)
{
    TComPort port;
    port.SetPortNumber(AbsentPort);
    EXPECT_THROW(port.Open(), ECouldNotOpenComPort);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.LastOpenState(), TPortState::Missing);
    EXPECT_EQ(LinkFailureDetail(port, ZELResult::OpenFailed), "COM250 -> \\\\.\\COM250 – fehlt");
    EXPECT_EQ(ProbeComPort(AbsentPort), TPortState::Missing);
    EXPECT_FALSE(ComPortExists(AbsentPort));
}

// Share mode 0: a second open of a held device fails, which Windows tells as
// in use. The holder's open fails too if a probe left its handle behind.
TEST_F(Win32PortFile, HeldDeviceIsInUseAndProbesLeaveNoHandle)
{
    EXPECT_EQ(ProbePortDevice(Device), TPortState::Available);
    TWin32PortBackend holder;
    ASSERT_EQ(holder.Open(Device), TPortState::Available);
    EXPECT_EQ(ProbePortDevice(Device), TPortState::InUse);
    EXPECT_EQ(OpenFailureText(TPortState::InUse, Device), "belegt");
    holder.Close();
    EXPECT_EQ(ProbePortDevice(Device), TPortState::Available);
}

// A device without a line state: the system's error, and the port stays open
// for its owner to close.
TEST_F(Win32PortFile, DeviceWithoutLineStateRaisesTheSystemErrorAndStaysOpen)
{
    TComPort port;
    port.SetDevicePath(Device);
    try {
        port.Open();
        FAIL() << "a file was prepared as a COM port";
    } catch (const EOSError& error) {
        EXPECT_NE(error.ErrorCode(), 0);
        EXPECT_NE(error.Message().find("Code: " + std::to_string(error.ErrorCode())), std::string::npos)
            << error.Message();
    }
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(ProbePortDevice(Device), TPortState::InUse);
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(ProbePortDevice(Device), TPortState::Available);
}

} // namespace
