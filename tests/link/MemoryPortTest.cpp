#include "ComPort.h"
#include "MemoryPort.h"
#include "ZELLink.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>

namespace {

// A link over a port whose controller side is the test.
class MemoryLinkTest : public ::testing::Test {
protected:
    MemoryLinkTest() { Port.SetBackend(Memory); }

    std::shared_ptr<TMemoryPortBackend> Memory = std::make_shared<TMemoryPortBackend>();
    TComPort Port;
    TZELLink Link {Port};
};

TEST_F(MemoryLinkTest, OpenLinkConfiguresTheLineOfTheController)
{
    Port.SetDevicePath("/dev/ttyUSB3");
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    EXPECT_EQ(Memory->Device(), "/dev/ttyUSB3");
    EXPECT_EQ(Memory->LineField(TLineField::BaudRate), 115200);
    EXPECT_EQ(Memory->LineField(TLineField::ByteSize), 8);
    EXPECT_EQ(Memory->LineField(TLineField::StopBits), 0);
    EXPECT_EQ(Memory->LineField(TLineField::Parity), 1);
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
    EXPECT_EQ(Memory->TakeWritten(), (std::vector<uint8_t> {ZELByte::ReadRequest, 0x34, 0x12, ZELByte::Ack}));
    EXPECT_EQ(Memory->LastReadTimeout(), 1500);
}

// Nothing more will come: the read ends at once instead of after its time-out.
TEST_F(MemoryLinkTest, ShortReadReturnsWithoutWaitingTheTimeout)
{
    Port.Open();
    Port.SetReadTimeout(60000);
    Memory->Queue({1, 2, 3});
    uint8_t buffer[8] {};
    const auto start = std::chrono::steady_clock::now();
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
    EXPECT_THROW(second.Open(), ECouldNotOpenComPort);
    EXPECT_FALSE(second.IsOpen());
    EXPECT_THROW(Port.SetBackend(nullptr), EComPortOpen);
}

} // namespace
