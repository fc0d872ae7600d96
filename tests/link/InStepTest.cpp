#include "tests/link/SimPort.h"

#include <algorithm>
#include <vector>

// Answers stay in step with their requests when the controller stalls in
// the middle of an answer and sends the rest late, or sends a stray byte:
// every transaction either gives the right block or fails; none gives a
// block shifted by the bytes of another answer.
namespace {

// Bytes beyond an answer are looked for generously here, so that a starved
// simulator thread cannot hide them behind the short look of the protocol.
TLinkTimeouts InStepTimeouts(int32_t handshakeMs, int32_t imageMs)
{
    TLinkTimeouts timeouts = GenerousTimeouts();
    timeouts.HandshakeMs = handshakeMs;
    timeouts.ImageMs = imageMs;
    timeouts.TrailMs = 100;
    return timeouts;
}

class InStepTest : public SimPortTest {
protected:
    void SetUp() override { Sim.SetImage(PatternImage(4660)); }
    void TearDown() override { EXPECT_EQ(Link.CloseLink(), ZELResult::Ok); }

    // A wrong block never comes with success.
    void ExpectRightOrFailed(TResultCode result, const TIdentityBlock& identity) const
    {
        if (result == ZELResult::Ok)
            EXPECT_EQ(identity, Sim.IdentityBlock()) << "a shifted identity block with success";
        else
            EXPECT_TRUE(result == ZELResult::ProtocolError || result == ZELResult::NotReady) << int(result);
    }
};

// The identity stalls halfway for 600 ms against a 400 ms time-out: the rest
// comes 200 ms into the next request's wait, right before its answer.
TEST_F(InStepTest, AfterAStalledIdentityTheNextOneIsRightOrFails)
{
    Link.SetTimeouts(InStepTimeouts(400, 5000));
    Sim.SetFault(TSimFault::Stall);
    Sim.SetDelay(600);
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    TIdentityBlock identity {};
    EXPECT_EQ(Link.ReadIdentityBlock(identity), ZELResult::NotReady);
    ExpectRightOrFailed(Link.ReadIdentityBlock(identity), identity);
    ASSERT_TRUE(Sim.WaitForTransactions(2, 5000));
    Link.SetTimeouts(GenerousTimeouts());
    EXPECT_EQ(Link.ReadIdentityBlock(identity), ZELResult::Ok);
    EXPECT_EQ(identity, Sim.IdentityBlock());
}

// LOAD's image stalls halfway for a second against a one second time-out;
// the rest of the image comes while the next identity request waits.
TEST_F(InStepTest, AfterAStalledImageTheNextIdentityIsRightOrFails)
{
    Link.SetTimeouts(InStepTimeouts(2000, 1000));
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    Sim.SetFault(TSimFault::Stall);
    Sim.SetDelay(1000);
    TZELImage image {};
    EXPECT_EQ(Link.ReadImage(4660, image), ZELResult::ProtocolError);
    TIdentityBlock identity {};
    ExpectRightOrFailed(Link.ReadIdentityBlock(identity), identity);
    ASSERT_TRUE(Sim.WaitForTransactions(2, 5000));
    EXPECT_EQ(Link.ReadIdentityBlock(identity), ZELResult::Ok);
    EXPECT_EQ(identity, Sim.IdentityBlock());
}

// Every third status block comes with a stray byte behind it, in the same
// write (unpaced), so that it is there at once: that poll fails, and every
// other one reads a whole block. Counter C01 counts tenths of seconds, so it
// never goes back; the constants are the image's.
TEST_F(InStepTest, AStrayByteFailsItsPollAndShiftsNoLaterBlock)
{
    Sim.SetPacing(false);
    Sim.SetFault(TSimFault::Stray);
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    const TZELImage image = Sim.Image();
    std::vector<TResultCode> results;
    int32_t counter = 0;
    for (int poll = 0; poll < 9; ++poll) {
        TStatusBlock status {};
        results.push_back(Link.ReadStatusBlock(status));
        if (results.back() != ZELResult::Ok)
            continue;
        EXPECT_TRUE(std::equal(status.begin() + 96, status.end(), image.begin() + 6688)) << "poll " << poll;
        const int32_t c01 = status[32] | status[33] << 8;
        EXPECT_GE(c01, counter) << "poll " << poll;
        counter = c01;
    }
    const TResultCode ok = ZELResult::Ok;
    const TResultCode stray = ZELResult::ProtocolError;
    EXPECT_EQ(results, (std::vector<TResultCode> {ok, ok, stray, ok, ok, stray, ok, ok, stray}));
}

} // namespace
