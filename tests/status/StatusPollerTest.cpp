#include "SimPty.h"
#include "StatusPoller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The status requests one ahead, on a pseudo-terminal whose other side the
// test plays itself: it writes each answer before the poller looks for it and
// reads what the poller sent, so nothing depends on timing.
namespace {

constexpr int WaitMs = 5000;

class StatusPollerTest : public testing::Test {
protected:
    StatusPollerTest()
    {
        Port.SetDevicePath(Pty.SlavePath());
        EXPECT_EQ(Link.OpenLink(), ZELResult::Ok);
    }
    ~StatusPollerTest() override { Link.CloseLink(); }

    static TStatusBlock Block(uint8_t first)
    {
        TStatusBlock block{};
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<uint8_t>(first + i);
        return block;
    }

    void Answer(const TStatusBlock& block) const
    {
        ASSERT_EQ(write(Pty.Master(), block.data(), block.size()), static_cast<ssize_t>(block.size()));
    }

    // The bytes the poller has sent since the last look: waits for count of
    // them, then takes whatever else is there already.
    std::vector<uint8_t> Sent(std::size_t count) const
    {
        std::vector<uint8_t> bytes;
        pollfd waitFor{Pty.Master(), POLLIN, 0};
        auto timeout = [&] { return bytes.size() < count ? WaitMs : 0; };
        while (poll(&waitFor, 1, timeout()) > 0) {
            uint8_t byte = 0;
            if (read(Pty.Master(), &byte, 1) != 1)
                break;
            bytes.push_back(byte);
        }
        return bytes;
    }

    TSimPty Pty;
    TComPort Port;
    TZELLink Link{Port};
    TStatusPoller Poller{Link};
};

const std::vector<uint8_t> OneRequest = {ZELByte::StatusRequest};
const std::vector<uint8_t> TwoRequests = {ZELByte::StatusRequest, ZELByte::StatusRequest};

// When a block is handed over, the request for the next one is already out.
TEST_F(StatusPollerTest, NextRequestIsOnTheLineWhenTheBlockIsHandedOver)
{
    TStatusBlock block{};
    Answer(Block(1));
    ASSERT_EQ(Poller.Refresh(block), ZELResult::Ok);
    EXPECT_EQ(block, Block(1));
    EXPECT_EQ(Sent(2), TwoRequests);
    Answer(Block(2));
    ASSERT_EQ(Poller.Refresh(block), ZELResult::Ok);
    EXPECT_EQ(block, Block(2));
    EXPECT_EQ(Sent(1), OneRequest);
}

// A missing or short answer is "not ready", and no further request follows it.
TEST_F(StatusPollerTest, FailedAnswerSendsNoFurtherRequest)
{
    TStatusBlock block{};
    Answer(Block(1));
    ASSERT_EQ(Poller.Refresh(block), ZELResult::Ok);
    const TStatusBlock whole = Block(2);
    ASSERT_EQ(write(Pty.Master(), whole.data(), whole.size() - 1), static_cast<ssize_t>(whole.size() - 1));
    EXPECT_EQ(Poller.Refresh(block), ZELResult::NotReady);
    EXPECT_EQ(Sent(2), TwoRequests);
    EXPECT_EQ(Poller.Finish(), ZELResult::Ok);
    EXPECT_EQ(Sent(0), std::vector<uint8_t>{});
}

// Finish takes the answer still on the line, so the next exchange is in step.
TEST_F(StatusPollerTest, FinishTakesTheOutstandingAnswer)
{
    TStatusBlock block{};
    Answer(Block(1));
    ASSERT_EQ(Poller.Refresh(block), ZELResult::Ok);
    Answer(Block(2));
    EXPECT_EQ(Poller.Finish(), ZELResult::Ok);
    EXPECT_EQ(Sent(2), TwoRequests);
    Answer(Block(3));
    ASSERT_EQ(Poller.Refresh(block), ZELResult::Ok);
    EXPECT_EQ(block, Block(3));
}

// The time-out counts from the request: an answer that came in time is taken
// however late the caller looks for it.
TEST_F(StatusPollerTest, AnswerThatArrivedIsTakenWhenTheCallerLooksLate)
{
    TStatusBlock block{};
    Answer(Block(1));
    ASSERT_EQ(Poller.Refresh(block), ZELResult::Ok);
    Answer(Block(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_EQ(Poller.Refresh(block), ZELResult::Ok);
    EXPECT_EQ(block, Block(2));
}

} // namespace
