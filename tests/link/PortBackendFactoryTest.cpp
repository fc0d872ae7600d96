#include "link/detail/PortBackendFactory.h"
#include "link/detail/TermiosPort.h"
#include "link/MemoryPort.h"
#include "tests/common/RowName.h"
#include "tests/link/SimPort.h"

#include <memory>

namespace {

struct TDeviceNameRow {
    const char* Name;
    const char* Device;
};

class PortBackendChoiceTest : public testing::TestWithParam<TDeviceNameRow> {};

// Every kind of name a port entry or --device gives is a serial device of the
// system, whether it exists or not.
TEST_P(PortBackendChoiceTest, SerialDeviceNamesGetTheSystemsSerialDevice)
{
    const std::unique_ptr<TPortBackend> backend = MakePortBackend(GetParam().Device);
    EXPECT_NE(dynamic_cast<TTermiosPortBackend*>(backend.get()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Names, PortBackendChoiceTest,
                         testing::Values(TDeviceNameRow {"DefaultDevice", "/dev/ttyS0"},
                                         TDeviceNameRow {"UsbAdapter", "/dev/ttyUSB0"},
                                         TDeviceNameRow {"ById", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"},
                                         TDeviceNameRow {"PortsEntry", "/opt/zel/ports/COM1"},
                                         TDeviceNameRow {"Relative", "ports/COM1"}),
                         RowName());

// A port whose backend was set goes back to the choice by device name once
// the backend is taken away again.
TEST_F(SimPortTest, WithoutASetBackendOpenChoosesByTheDevice)
{
    const auto memory = std::make_shared<TMemoryPortBackend>();
    Port.SetBackend(memory);
    Port.Open();
    EXPECT_EQ(memory->Device(), Sim.SlavePath());
    Port.Close();
    Port.SetBackend(nullptr);
    TIdentityBlock identity {};
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    EXPECT_FALSE(memory->IsOpen());
    EXPECT_EQ(Link.ReadIdentityBlock(identity), ZELResult::Ok);
    EXPECT_EQ(identity, Sim.IdentityBlock());
    EXPECT_EQ(Link.CloseLink(), ZELResult::Ok);
}

} // namespace
