/*
 * Drives a TZELLink over a TComPort whose backend is an in-memory port, so the test plays the
 * controller. It queues answer bytes before a transaction, then checks what the link wrote
 * (TakeWritten) and the read time-outs it used (ReadTimeouts). Further tests go straight to the
 * port: short reads, hang-up errors and opening one backend twice.
 */
#include "link/ComPort.h"
#include "link/MemoryPort.h"
#include "link/ZELLink.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A link over a port whose controller side is the test.
class MemoryLinkTest : public ::testing::Test {
protected:
    // The backend has to be set before any Open; a port cannot change its backend while open.
    MemoryLinkTest() { Port.SetBackend(Memory); }

    // Shared, so the test keeps its own handle to queue answers and inspect writes while the port
    // uses the same backend.
    std::shared_ptr<TMemoryPortBackend> Memory = std::make_shared<TMemoryPortBackend>();
    TComPort Port;
    // Declared after Port, so the port exists before the link is built on it.
    TZELLink Link {Port};
};

TEST_F(MemoryLinkTest, OpenLinkConfiguresTheLineOfTheController)
{
    Port.SetDevicePath("/dev/ttyUSB3");
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    EXPECT_EQ(Memory->Device(), "/dev/ttyUSB3");
    // The link itself sets the line to 115200 baud, 8 data bits, odd parity and one stop bit.
    EXPECT_EQ(Memory->Line().BaudRate, 115200);
    EXPECT_EQ(Memory->Line().ByteSize, 8);
    EXPECT_EQ(Memory->Line().StopBits, TStopBits::One);
    EXPECT_EQ(Memory->Line().Parity, TParity::Odd);
    EXPECT_EQ(Link.CloseLink(), ZELResult::Ok);
    EXPECT_FALSE(Memory->IsOpen());
}

TEST_F(MemoryLinkTest, ReadImageSendsRequestAndAckAndWaitsTheImageTimeout)
{
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    TZELImage sent {};
    sent[100] = 0xA5;
    Memory->Queue({ZELByte::Granted});
    Memory->Queue(sent.data(), sent.size());
    TZELImage received {};
    EXPECT_EQ(Link.ReadImage(0x1234, received), ZELResult::Ok);
    EXPECT_EQ(received, sent);
    // The block number goes little-endian after the request byte: 0x1234 is sent as 0x34, 0x12.
    // The Ack follows the controller's Granted.
    EXPECT_EQ(Memory->TakeWritten(), (std::vector<uint8_t> {ZELByte::ReadRequest, 0x34, 0x12, ZELByte::Ack}));
    // The handshake, the image, and the short look for bytes beyond it.
    EXPECT_EQ(Memory->ReadTimeouts(), (std::vector<int32_t> {100, 1500, 1}));
}

// Whatever waits on the line before a request is not part of its answer.
TEST_F(MemoryLinkTest, BytesWaitingBeforeARequestAreDropped)
{
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    // Bytes already waiting when the request goes out; the link discards them, so only the queued
    // block is read as the answer.
    Memory->QueueWaiting({0x55, 0x66});
    TIdentityBlock sent {};
    sent[1] = 'Z';
    Memory->Queue(sent.data(), sent.size());
    TIdentityBlock received {};
    EXPECT_EQ(Link.ReadIdentityBlock(received), ZELResult::Ok);
    EXPECT_EQ(received, sent);
}

// The status block's time-out counts from its request: an answer taken
// later waits only for what is left of it.
TEST_F(MemoryLinkTest, StatusAnswerWaitsWhatIsLeftOfTheHandshakeTimeout)
{
    using namespace std::chrono_literals;
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    // Request and answer are split into two calls here, so the caller can do other work in
    // between.
    ASSERT_EQ(Link.SendStatusRequest(), ZELResult::Ok);
    EXPECT_EQ(Memory->TakeWritten(), std::vector<uint8_t> {ZELByte::StatusRequest});
    TStatusBlock sent {};
    sent[191] = 0x5A;
    Memory->Queue(sent.data(), sent.size());
    std::this_thread::sleep_for(40ms); // the caller busy elsewhere
    TStatusBlock received {};
    EXPECT_EQ(Link.ReceiveStatusBlock(received), ZELResult::Ok);
    EXPECT_EQ(received, sent);
    // The block, and the short look for bytes beyond it.
    const std::vector<int32_t>& timeouts = Memory->ReadTimeouts();
    ASSERT_EQ(timeouts.size(), 2u);
    // 40 ms slept out of the 100 ms handshake time-out leaves at most 60; the lower bound of 0
    // allows for a slow machine.
    EXPECT_GE(timeouts[0], 0);
    EXPECT_LE(timeouts[0], 60);
    EXPECT_EQ(timeouts[1], 1);
}

// The last answer of each transaction, whole, and then once with one byte
// more right behind it, which makes the transaction fail.
struct TAnswerCase {
    std::string Name;
    // The whole last answer of the transaction, including any handshake byte before a block.
    std::vector<uint8_t> Answers;
    std::function<TResultCode(TZELLink&)> Run;
};

void PrintTo(const TAnswerCase& row, std::ostream* out)
{
    *out << row.Name;
}

std::vector<uint8_t> WithImage(std::vector<uint8_t> before)
{
    // An image filled with blanks, behind the given handshake bytes.
    before.insert(before.end(), ZELImageSize, 0x20);
    return before;
}

class TrailingByteTest : public MemoryLinkTest, public ::testing::WithParamInterface<TAnswerCase> {};

TEST_P(TrailingByteTest, MakesTheTransactionFail)
{
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    Memory->Queue(GetParam().Answers);
    // First run with the exact answer succeeds, so the failure of the second run comes from the
    // extra byte alone.
    EXPECT_EQ(GetParam().Run(Link), ZELResult::Ok);
    std::vector<uint8_t> answers = GetParam().Answers;
    answers.push_back(0x00);
    Memory->Queue(answers);
    EXPECT_EQ(GetParam().Run(Link), ZELResult::ProtocolError);
    uint8_t left = 0;
    // A read returning 0 shows the extra byte was consumed by the failed transaction and nothing
    // is left to spoil the next one.
    EXPECT_EQ(Port.Read(&left, 1), 0) << "the rest was read until the line fell quiet";
}

INSTANTIATE_TEST_SUITE_P(
    Transactions, TrailingByteTest,
    ::testing::Values(
        TAnswerCase {"Identity", std::vector<uint8_t>(33, 0x41),
                     [](TZELLink& link) {
                         TIdentityBlock block {};
                         return link.ReadIdentityBlock(block);
                     }},
        TAnswerCase {"Status", std::vector<uint8_t>(192, 0x01),
                     [](TZELLink& link) {
                         TStatusBlock block {};
                         return link.ReadStatusBlock(block);
                     }},
        TAnswerCase {"ReadImage", WithImage({ZELByte::Granted}),
                     [](TZELLink& link) {
                         TZELImage image {};
                         return link.ReadImage(1, image);
                     }},
        TAnswerCase {"WriteImage", {ZELByte::Ack, ZELByte::Ack},
                     [](TZELLink& link) { return link.WriteImage(TZELImage {}); }}),
    [](const ::testing::TestParamInfo<TAnswerCase>& info) { return info.param.Name; });

// Nothing more will come: the read ends at once instead of after its time-out.
TEST_F(MemoryLinkTest, ShortReadReturnsWithoutWaitingTheTimeout)
{
    Port.Open();
    Port.SetReadTimeout(60000);
    Memory->Queue({1, 2, 3});
    uint8_t buffer[8] {};
    const auto start = std::chrono::steady_clock::now();
    // Only 3 of 8 bytes come; with 60 s of time-out, ending well under 30 s shows the read did not
    // wait it out.
    EXPECT_EQ(Port.Read(buffer, 8), 3);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(buffer[2], 3);
}

TEST_F(MemoryLinkTest, HangUpFailsWritesAndEmptyReadsWithTheSystemsErrorNumber)
{
    Port.Open();
    Memory->Queue({7});
    Memory->HangUp();
    uint8_t byte = 0;
    // A byte queued before the hang-up can still be read; only the read that finds the line empty
    // fails.
    EXPECT_EQ(Port.Read(&byte, 1), 1);
    try {
        Port.Read(&byte, 1);
        FAIL() << "no EReadError";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.ErrorCode(), EIO);
        EXPECT_STREQ(error.what(), ComPortReadErrorText);
    }
    try {
        Port.Write(&byte, 1);
        FAIL() << "no EWriteError";
    } catch (const EWriteError& error) {
        EXPECT_EQ(error.ErrorCode(), EIO);
        EXPECT_STREQ(error.what(), ComPortWriteErrorText);
    }
}

TEST_F(MemoryLinkTest, ASecondPortCannotOpenTheSameBackend)
{
    Port.Open();
    TComPort second;
    second.SetBackend(Memory);
    // The backend takes only one open port at a time; the failed open leaves the second port
    // closed.
    EXPECT_THROW(second.Open(), ECouldNotOpenComPort);
    EXPECT_FALSE(second.IsOpen());
    // Changing the backend of an open port throws instead.
    EXPECT_THROW(Port.SetBackend(nullptr), EComPortOpen);
}

} // namespace
