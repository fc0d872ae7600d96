/*
 * Tests TComPort against the simulated controller on a pseudo-terminal, mostly through the
 * SimPortTest fixture with its Port, Link and Sim. Settings the port makes are read back through a
 * second descriptor opened on the same slave device, which shares its termios state with the port.
 * The tests cover the open and closed state rules, the defaults that Open restores, raw line
 * settings, read timeouts and short reads, and the stop bit and parity flags. They also cover
 * invalid parameters, a simulator that vanishes while the port is open, and the error each
 * operation raises on a closed port.
 */
#include "tests/link/SimPort.h"

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int64_t MillisecondsSince(Clock::time_point start)
{
    // Elapsed whole milliseconds on the steady clock, which changes to the wall clock cannot move.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST_F(SimPortTest, OpenTwiceRaisesAndKeepsTheOpenPort)
{
    Port.Open();
    // A second Open throws EComPortOpen and must not close the first, so the identity block still
    // reads over it.
    EXPECT_THROW(Port.Open(), EComPortOpen);
    ASSERT_TRUE(Port.IsOpen());
    TIdentityBlock identity {};
    EXPECT_EQ(Link.ReadIdentityBlock(identity), ZELResult::Ok);
    EXPECT_EQ(identity, Sim.IdentityBlock());
}

TEST_F(SimPortTest, PortNumberCannotChangeWhileOpen)
{
    Port.SetPortNumber(4);
    Port.Open();
    // The change is refused while the port is open and the number stays 4; after Close the change
    // goes through.
    EXPECT_THROW(Port.SetPortNumber(5), EComPortOpen);
    EXPECT_EQ(Port.PortNumber(), 4);
    Port.Close();
    Port.SetPortNumber(5);
    EXPECT_EQ(Port.PortNumber(), 5);
}

TEST_F(SimPortTest, OpenResetsTimeoutAndQueueSizes)
{
    Port.Open();
    Port.SetReadTimeout(77);
    Port.SetInQueueSize(8400);
    Port.SetOutQueueSize(9000);
    Port.Close();
    Port.Open();
    // Values set before Close are not carried over: Open brings back a 500 ms timeout and
    // 1024-byte queues.
    EXPECT_EQ(Port.ReadTimeout(), 500);
    EXPECT_EQ(Port.InQueueSize(), 1024);
    EXPECT_EQ(Port.OutQueueSize(), 1024);
}

TEST_F(SimPortTest, OpenLeavesTheDeviceRawWithoutFlowControl)
{
    // O_NONBLOCK keeps the open from waiting for carrier, and O_NOCTTY keeps the pseudo-terminal
    // from becoming the test's controlling terminal. The descriptor is used only to read the
    // shared termios state.
    const int fd = open(Sim.SlavePath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    Port.Open();
    termios state {};
    ASSERT_EQ(tcgetattr(fd, &state), 0);
    close(fd);
    // Non-canonical input with no echo and no signal keys, so bytes arrive unchanged and at once.
    EXPECT_EQ(state.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    // No XON/XOFF, no CR to NL and no stripping of bit 7. INPCK stays on, so parity errors on
    // input are checked.
    EXPECT_EQ(state.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(state.c_iflag & INPCK, static_cast<tcflag_t>(INPCK));
    EXPECT_EQ(state.c_oflag & OPOST, 0u);
    // The receiver is on and modem lines are ignored, with no RTS/CTS flow control.
    EXPECT_EQ(state.c_cflag & (CREAD | CLOCAL | CRTSCTS), static_cast<tcflag_t>(CREAD | CLOCAL));
}

TEST_F(SimPortTest, ReadTimesOutWithNothingAfterTheWholeTimeout)
{
    Port.Open();
    Port.SetReadTimeout(150);
    uint8_t buffer[4];
    const auto start = Clock::now();
    // Nothing is sent, so Read returns 0, and only after at least the whole 150 ms.
    EXPECT_EQ(Port.Read(buffer, 4), 0);
    EXPECT_GE(MillisecondsSince(start), 150);
}

TEST_F(SimPortTest, ReadReturnsThePartOfABlockThatArrived)
{
    // With this fault, the simulator answers the status request with 191 of the 192 bytes.
    Sim.SetFault(TSimFault::ShortStatus);
    Port.Open();
    Port.SetReadTimeout(1000); // far beyond the 18 ms of the block
    const uint8_t request = ZELByte::StatusRequest;
    Port.Write(&request, 1);
    TStatusBlock block {};
    // Read returns the count that arrived before the timeout, instead of failing or returning 0.
    EXPECT_EQ(Port.Read(block.data(), 192), 191);
}

TEST_F(SimPortTest, StopBitsAndParityOutOfRangeChangeNothing)
{
    const int observer = open(Sim.SlavePath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(observer, 0);
    auto flags = [observer] {
        termios state {};
        tcgetattr(observer, &state);
        return state.c_cflag & (CSTOPB | PARODD);
    };
    // Values outside both enums, which the enum types let through to the setters unchecked.
    const auto stopBitsOutOfRange = static_cast<TStopBits>(3);
    const auto parityOutOfRange = static_cast<TParity>(5);
    Port.Open();
    Port.SetStopBits(TStopBits::Two);
    Port.SetParity(TParity::Odd); // a pseudo-terminal keeps PARODD, not PARENB
    const tcflag_t set = flags();
    EXPECT_EQ(set, static_cast<tcflag_t>(CSTOPB | PARODD));
    // Out-of-range values throw nothing and keep the flags that were set before.
    EXPECT_NO_THROW(Port.SetStopBits(stopBitsOutOfRange));
    EXPECT_NO_THROW(Port.SetParity(parityOutOfRange));
    EXPECT_EQ(flags(), set);
    Port.SetStopBits(TStopBits::One);
    // Even parity leaves PARODD clear, and the pseudo-terminal drops PARENB, so both flags read 0.
    Port.SetParity(TParity::Even);
    EXPECT_EQ(flags(), 0u);
    Port.SetStopBits(stopBitsOutOfRange);
    Port.SetParity(parityOutOfRange);
    // From the cleared state as well, the bad values change nothing.
    EXPECT_EQ(flags(), 0u);
    close(observer);
}

// Each value of the stop bits and the parity against the termios flags it
// makes. A pseudo-terminal keeps CSTOPB, PARODD and CMSPAR, not PARENB.
struct TLineFlagsRow {
    std::string Name;
    std::function<void(TComPort&)> Set;
    // Only these bits are compared, so a stop bit row ignores parity and the other way round.
    tcflag_t Mask;
    tcflag_t Flags;
};

// Prints the row by name in failure messages instead of its raw bytes.
void PrintTo(const TLineFlagsRow& row, std::ostream* out)
{
    *out << row.Name;
}

class LineFlagsTest : public SimPortTest, public ::testing::WithParamInterface<TLineFlagsRow> {};

TEST_P(LineFlagsTest, EachValueGivesItsFlags)
{
    const int observer = open(Sim.SlavePath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(observer, 0);
    auto flags = [observer] {
        termios state {};
        tcgetattr(observer, &state);
        return state.c_cflag & (CSTOPB | PARODD | CMSPAR);
    };
    Port.Open();
    // From the opposite flags, so that a value that changes nothing shows.
    const bool fromSet = GetParam().Flags == 0;
    Port.SetStopBits(fromSet ? TStopBits::Two : TStopBits::One);
    Port.SetParity(fromSet ? TParity::Mark : TParity::None);
    // Checks the starting state first, so a failure here is not blamed on the row's setter. A row
    // expecting 0 starts from Two and Mark, with all three flags set; any other row starts from
    // One and None, with all flags clear.
    ASSERT_EQ(flags(), fromSet ? static_cast<tcflag_t>(CSTOPB | PARODD | CMSPAR) : 0u);
    GetParam().Set(Port);
    EXPECT_EQ(flags() & GetParam().Mask, GetParam().Flags);
    close(observer);
}

// Mark sets both parity bits and Space sets only CMSPAR, so both bits are masked together.
constexpr tcflag_t ParityBits = PARODD | CMSPAR;

INSTANTIATE_TEST_SUITE_P(
    Values, LineFlagsTest,
    ::testing::Values(
        TLineFlagsRow {"OneStopBit", [](TComPort& p) { p.SetStopBits(TStopBits::One); }, CSTOPB, 0},
        TLineFlagsRow {"OneAndAHalfStopBitsAreTwo", [](TComPort& p) { p.SetStopBits(TStopBits::OnePointFive); },
                       CSTOPB, CSTOPB},
        TLineFlagsRow {"TwoStopBits", [](TComPort& p) { p.SetStopBits(TStopBits::Two); }, CSTOPB, CSTOPB},
        TLineFlagsRow {"NoParity", [](TComPort& p) { p.SetParity(TParity::None); }, ParityBits, 0},
        TLineFlagsRow {"OddParity", [](TComPort& p) { p.SetParity(TParity::Odd); }, ParityBits, PARODD},
        TLineFlagsRow {"EvenParity", [](TComPort& p) { p.SetParity(TParity::Even); }, ParityBits, 0},
        TLineFlagsRow {"MarkParity", [](TComPort& p) { p.SetParity(TParity::Mark); }, ParityBits, ParityBits},
        TLineFlagsRow {"SpaceParity", [](TComPort& p) { p.SetParity(TParity::Space); }, ParityBits, CMSPAR}),
    [](const ::testing::TestParamInfo<TLineFlagsRow>& info) { return info.param.Name; });

TEST_F(SimPortTest, NegativeReadTimeoutIsInvalidAndKeepsTheOldOne)
{
    Port.Open();
    // -1 is refused and the default 500 ms stays.
    EXPECT_THROW(Port.SetReadTimeout(-1), EInvalidParameter);
    EXPECT_EQ(Port.ReadTimeout(), 500);
}

TEST_F(SimPortTest, UnknownBaudRateAndByteSizeAreInvalid)
{
    Port.Open();
    // 12345 is not a supported rate and 9 is not a supported byte size, while 115200 and 8 pass on
    // the same port.
    EXPECT_THROW(Port.SetBaudRate(12345), EInvalidParameter);
    EXPECT_THROW(Port.SetByteSize(9), EInvalidParameter);
    EXPECT_NO_THROW(Port.SetBaudRate(115200));
    EXPECT_NO_THROW(Port.SetByteSize(8));
}

// The simulator closes its side: reads and writes fail at once instead of
// waiting for a time-out.
class GoneDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opens by device path rather than by number, so no ports entry is needed.
        Port.SetDevicePath(Sim->SlavePath());
        Port.Open();
        Port.SetReadTimeout(5000);
        // Destroys the simulator while the port stays open, which closes the other side of the
        // pseudo-terminal. Sim is a unique_ptr so that this can happen before Port goes.
        Sim.reset();
    }

    std::unique_ptr<TZELSimulator> Sim = std::make_unique<TZELSimulator>();
    TComPort Port;
};

TEST_F(GoneDeviceTest, ReadRaisesReadErrorAtOnce)
{
    uint8_t buffer[8];
    const auto start = Clock::now();
    try {
        Port.Read(buffer, 8);
        FAIL() << "no EReadError";
    } catch (const EReadError& error) {
        EXPECT_STREQ(error.what(), "Ein Lesezugriff auf die Schnittstelle ist fehlgeschlagen.");
    }
    // Well under the 5000 ms timeout set in SetUp, so the read did not wait it out.
    EXPECT_LT(MillisecondsSince(start), 2500);
}

TEST_F(GoneDeviceTest, WriteRaisesWriteError)
{
    const uint8_t bytes[3] = {1, 2, 3};
    try {
        Port.Write(bytes, 3);
        FAIL() << "no EWriteError";
    } catch (const EWriteError& error) {
        EXPECT_STREQ(error.what(), "Ein Schreibzugriff auf die Schnittstelle ist fehlgeschlagen.");
        // The errno of the failed write, EIO, is kept in the exception.
        EXPECT_EQ(error.ErrorCode(), EIO);
    }
}

TEST_F(GoneDeviceTest, CloseStillWorks)
{
    // Closing a port whose device has gone must not throw and must leave the port closed.
    EXPECT_NO_THROW(Port.Close());
    EXPECT_FALSE(Port.IsOpen());
}

// Every operation that needs the device raises EComPortNotOpen on a closed port.
struct TClosedOperation {
    const char* Name;
    std::function<void(TComPort&)> Run;
};

void PrintTo(const TClosedOperation& row, std::ostream* out)
{
    *out << row.Name;
}


class ClosedPortTest : public ::testing::TestWithParam<TClosedOperation> {};

TEST_P(ClosedPortTest, RaisesNotOpen)
{
    // A port that was never opened, so even Close must throw.
    TComPort port;
    try {
        GetParam().Run(port);
        FAIL() << "no EComPortNotOpen";
    } catch (const EComPortNotOpen& error) {
        EXPECT_STREQ(error.what(), "Schnittstelle ist nicht offen.");
    }
    // A failed call must not leave the port open.
    EXPECT_FALSE(port.IsOpen());
}

// Shared buffer for the captureless Read and Write lambdas, big enough for the 4 bytes they pass.
uint8_t Scratch[4];

INSTANTIATE_TEST_SUITE_P(
    Operations, ClosedPortTest,
    ::testing::Values(TClosedOperation {"Close", [](TComPort& p) { p.Close(); }},
                      TClosedOperation {"SetBaudRate", [](TComPort& p) { p.SetBaudRate(115200); }},
                      TClosedOperation {"SetByteSize", [](TComPort& p) { p.SetByteSize(8); }},
                      TClosedOperation {"SetStopBits", [](TComPort& p) { p.SetStopBits(TStopBits::One); }},
                      TClosedOperation {"SetParity", [](TComPort& p) { p.SetParity(TParity::Odd); }},
                      TClosedOperation {"SetReadTimeout", [](TComPort& p) { p.SetReadTimeout(100); }},
                      TClosedOperation {"SetInQueueSize", [](TComPort& p) { p.SetInQueueSize(8400); }},
                      TClosedOperation {"SetOutQueueSize", [](TComPort& p) { p.SetOutQueueSize(8400); }},
                      TClosedOperation {"Read", [](TComPort& p) { p.Read(Scratch, 4); }},
                      TClosedOperation {"Write", [](TComPort& p) { p.Write(Scratch, 4); }}),
    [](const ::testing::TestParamInfo<TClosedOperation>& info) { return info.param.Name; });

} // namespace
