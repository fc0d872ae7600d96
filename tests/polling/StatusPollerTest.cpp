#include "polling/StatusPoller.h"
#include "tests/common/LinkTimeouts.h"
#include "tests/common/WaitUntil.h"
#include "tools/zelsim/detail/SimPty.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The status requests one ahead, on a pseudo-terminal whose other side the
// test plays itself: it writes each answer before the poller looks for it and
// reads what the poller sent, so nothing depends on timing. Only the first
// request of a round is answered after it has come, since a request drops
// what waits before it.
namespace {

constexpr int WaitMs = 5000;
const std::vector<uint8_t> OneRequest = {ZELByte::StatusRequest};

class StatusPollerTest : public testing::Test {
protected:
    StatusPollerTest()
    {
        Port.SetDevicePath(Pty.SlavePath());
        Link.SetTimeouts(GenerousTimeouts());
        EXPECT_EQ(Link.OpenLink(), ZELResult::Ok);
    }
    ~StatusPollerTest() override
    {
        Link.CloseLink();
        close(Observer);
    }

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

    // A Refresh with no request outstanding: the answer is written once its
    // request has come.
    TResultCode FirstRefresh(TStatusBlock& block, const TStatusBlock& answer)
    {
        auto refresh = std::async(std::launch::async, [this, &block] { return Poller.Refresh(block); });
        EXPECT_EQ(Sent(1), OneRequest);
        Answer(answer);
        return refresh.get();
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

    // How many bytes wait for the port to read them.
    int Waiting() const
    {
        int count = 0;
        return ioctl(Observer, FIONREAD, &count) == 0 ? count : -1;
    }

    TSimPty Pty;
    // The port's side, opened before the port makes it its own, only to look.
    int Observer = open(Pty.SlavePath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    TComPort Port;
    TZELLink Link{Port};
    TStatusPoller Poller{Link};
};

// When a block is handed over, the request for the next one is already out.
TEST_F(StatusPollerTest, NextRequestIsOnTheLineWhenTheBlockIsHandedOver)
{
    TStatusBlock block{};
    ASSERT_EQ(FirstRefresh(block, Block(1)), ZELResult::Ok);
    EXPECT_EQ(block, Block(1));
    EXPECT_EQ(Sent(1), OneRequest);
    Answer(Block(2));
    ASSERT_EQ(Poller.Refresh(block), ZELResult::Ok);
    EXPECT_EQ(block, Block(2));
    EXPECT_EQ(Sent(1), OneRequest);
}

// A missing or short answer is "not ready", and no further request follows it.
TEST_F(StatusPollerTest, FailedAnswerSendsNoFurtherRequest)
{
    TStatusBlock block{};
    ASSERT_EQ(FirstRefresh(block, Block(1)), ZELResult::Ok);
    const TStatusBlock whole = Block(2);
    ASSERT_EQ(write(Pty.Master(), whole.data(), whole.size() - 1), static_cast<ssize_t>(whole.size() - 1));
    EXPECT_EQ(Poller.Refresh(block), ZELResult::NotReady);
    EXPECT_EQ(Sent(1), OneRequest);
    EXPECT_EQ(Poller.Finish(), ZELResult::Ok);
    EXPECT_EQ(Sent(0), std::vector<uint8_t>{});
}

// Finish takes the answer still on the line, so the controller is idle when
// the link closes.
TEST_F(StatusPollerTest, FinishTakesTheOutstandingAnswer)
{
    TStatusBlock block{};
    ASSERT_EQ(FirstRefresh(block, Block(1)), ZELResult::Ok);
    Answer(Block(2));
    EXPECT_EQ(Poller.Finish(), ZELResult::Ok);
    EXPECT_EQ(Sent(1), OneRequest);
    Port.SetReadTimeout(0);
    uint8_t left = 0;
    EXPECT_EQ(Port.Read(&left, 1), 0);
}

// A stray byte right behind a block fails that refresh, and the next round
// reads whole blocks again.
TEST_F(StatusPollerTest, StrayByteBehindABlockFailsItsRefresh)
{
    TStatusBlock block{};
    ASSERT_EQ(FirstRefresh(block, Block(1)), ZELResult::Ok);
    const TStatusBlock next = Block(2);
    std::vector<uint8_t> stray(next.begin(), next.end());
    stray.push_back(0x00);
    ASSERT_EQ(write(Pty.Master(), stray.data(), stray.size()), static_cast<ssize_t>(stray.size()));
    EXPECT_EQ(Poller.Refresh(block), ZELResult::ProtocolError);
    EXPECT_EQ(Sent(1), OneRequest);
    ASSERT_EQ(FirstRefresh(block, Block(3)), ZELResult::Ok);
    EXPECT_EQ(block, Block(3));
}

// The time-out counts from the request: an answer that came in time is taken
// however late the caller looks for it.
TEST_F(StatusPollerTest, AnswerThatArrivedIsTakenWhenTheCallerLooksLate)
{
    TStatusBlock block{};
    ASSERT_EQ(FirstRefresh(block, Block(1)), ZELResult::Ok);
    const auto requested = std::chrono::steady_clock::now(); // the next request is out already
    Link.SetTimeouts(TLinkTimeouts{});
    Answer(Block(2));
    ASSERT_TRUE(WaitUntil([this] { return Waiting() == static_cast<int>(Block(2).size()); }))
        << Waiting() << " bytes reached the port";
    // Looking late is what the test is about: the time-out since the request has run out.
    std::this_thread::sleep_until(requested + std::chrono::milliseconds(TLinkTimeouts{}.HandshakeMs + 1));
    ASSERT_EQ(Poller.Refresh(block), ZELResult::Ok);
    EXPECT_EQ(block, Block(2));
}

} // namespace
