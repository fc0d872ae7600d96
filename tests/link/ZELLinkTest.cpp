/*
 * Drives TZELLink against the simulated controller of SimPortTest and checks the bytes each
 * request puts on the line, the answers and the result codes. ZELLinkTest loads a pattern image
 * with program number 4660 and opens the link before each test, and expects CloseLink to succeed
 * after it; Served reads the simulator's transaction log. Tests on SimPortTest itself open and
 * close the link on their own, for held ports, closed links, late answers across links and
 * repeated reopening.
 */
#include "tests/link/SimPort.h"

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Far beyond the protocol's 100 ms, so that a busy machine cannot bring an
// answer this late back within it.
constexpr int32_t LateMs = 1000;

class ZELLinkTest : public SimPortTest {
protected:
    void SetUp() override
    {
        // 4660 is 0x1234, the number the read tests ask for; 4661 is refused in a test below.
        Sim.SetImage(PatternImage(4660));
        ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    }
    void TearDown() override { EXPECT_EQ(Link.CloseLink(), ZELResult::Ok); }

    // Transaction number n (from 1) once the simulator has logged it; it logs
    // a transaction just after its last answer byte.
    TSimTransaction Served(std::size_t n)
    {
        // A failed wait is reported without ending the test; the empty transaction returned then
        // makes the caller's comparison fail too.
        EXPECT_TRUE(Sim.WaitForTransactions(n, 5000));
        const auto log = Sim.Transactions();
        return log.size() >= n ? log[n - 1] : TSimTransaction();
    }
};

TEST_F(ZELLinkTest, OpenLinkSetsTheDriverBuffers)
{
    EXPECT_TRUE(Port.IsOpen());
    // OpenLink itself sets both driver queues and the read time-out on the port.
    EXPECT_EQ(Port.InQueueSize(), 8400);
    EXPECT_EQ(Port.OutQueueSize(), 8400);
    EXPECT_EQ(Port.ReadTimeout(), 500);
}

TEST_F(ZELLinkTest, ReadRequestCarriesTheNumberLowByteFirst)
{
    TZELImage image {};
    ASSERT_EQ(Link.ReadImage(4660, image), ZELResult::Ok);
    // 0x05, then 0x34 and 0x12 for 0x1234 low byte first, then the 0x06 that a refused read lacks.
    EXPECT_EQ(Served(1).Received, (Bytes {0x05, 0x34, 0x12, 0x06}));
    EXPECT_EQ(image, Sim.Image());
}

TEST_F(ZELLinkTest, IdentityAndStatusRequestsAreOneByte)
{
    TIdentityBlock identity {};
    ASSERT_EQ(Link.ReadIdentityBlock(identity), ZELResult::Ok);
    EXPECT_EQ(Served(1).Received, Bytes {0x14});
    // The identity answer is 33 bytes, the status answer 192.
    EXPECT_EQ(Served(1).BytesAnswered, 33);
    EXPECT_EQ(identity, Sim.IdentityBlock());
    TStatusBlock status {};
    ASSERT_EQ(Link.ReadStatusBlock(status), ZELResult::Ok);
    EXPECT_EQ(Served(2).Received, Bytes {0x13});
    EXPECT_EQ(Served(2).BytesAnswered, 192);
    const TZELImage image = Sim.Image();
    // The status block from byte 96 to its end matches the image from offset 6688 on.
    EXPECT_TRUE(std::equal(status.begin() + 96, status.end(), image.begin() + 6688));
}

TEST_F(ZELLinkTest, WriteImageSendsTheRequestThenTheImage)
{
    const TZELImage image = PatternImage(321, 5);
    ASSERT_EQ(Link.WriteImage(image), ZELResult::Ok);
    // The write request is the single byte 0x02 and then the whole image, with no separate number:
    // the program number travels inside the image, as ProgramNumber shows.
    Bytes expected {0x02};
    expected.insert(expected.end(), image.begin(), image.end());
    EXPECT_EQ(Served(1).Received, expected);
    EXPECT_EQ(Sim.LastWrittenImage(), image);
    EXPECT_EQ(Sim.ProgramNumber(), 321);
}

TEST_F(ZELLinkTest, RefusedReadCanBeRepeatedWithTheRightNumber)
{
    TZELImage image {};
    EXPECT_EQ(Link.ReadImage(4661, image), ZELResult::Refused);
    // For 0x1235 the simulator took the three request bytes and no 0x06 followed; the link stays
    // usable for the next read.
    EXPECT_EQ(Served(1).Received, (Bytes {0x05, 0x35, 0x12}));
    ASSERT_EQ(Link.ReadImage(4660, image), ZELResult::Ok);
    EXPECT_EQ(image, Sim.Image());
}

// An answer that comes after its time-out is dropped before the next
// request instead of being read as the start of the next answer. The delay
// is ten times the protocol's time-out, which is the one in force here.
TEST_F(ZELLinkTest, LateAnswerIsDroppedBeforeTheNextRequest)
{
    // LateMs of 1000 ms against these default time-outs makes the identity read give NotReady.
    Link.SetTimeouts(TLinkTimeouts {});
    Sim.SetFault(TSimFault::Delay);
    Sim.SetDelay(LateMs);
    TIdentityBlock identity {};
    EXPECT_EQ(Link.ReadIdentityBlock(identity), ZELResult::NotReady);
    // The transaction is logged after its last answer byte, so the whole late answer is on the
    // line before the next request, which must discard it.
    ASSERT_TRUE(Sim.WaitForTransactions(1, 5000));
    Sim.SetFault(TSimFault::None);
    Link.SetTimeouts(GenerousTimeouts());
    TStatusBlock status {};
    ASSERT_EQ(Link.ReadStatusBlock(status), ZELResult::Ok);
    const TZELImage image = Sim.Image();
    // Had the 33 late identity bytes been read, they would lead the status block and shift it
    // against the image.
    EXPECT_TRUE(std::equal(status.begin() + 96, status.end(), image.begin() + 6688)) << "a status block, in step";
}

TEST_F(ZELLinkTest, ProgressChangesNeitherBytesNorResults)
{
    std::vector<int32_t> steps;
    Link.SetProgress([&steps](int32_t done, int32_t total) {
        EXPECT_EQ(total, 8192);
        steps.push_back(done);
    });
    const TZELImage written = PatternImage(4660, 9);
    ASSERT_EQ(Link.WriteImage(written), ZELResult::Ok);
    EXPECT_EQ(Sim.LastWrittenImage(), written);
    TZELImage read {};
    ASSERT_EQ(Link.ReadImage(4660, read), ZELResult::Ok);
    EXPECT_EQ(read, written);
    ASSERT_FALSE(steps.empty());
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2)));
    // steps holds the write's reports and then the read's, so the whole sequence restarts once;
    // each transfer ends at 8192, hence exactly two of them.
    EXPECT_EQ(steps.back(), 8192);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 8192), 2);
}

TEST_F(ZELLinkTest, ShortImageWithProgressIsStillSix)
{
    Link.SetTimeouts(ShortImageTimeouts());
    // A progress callback must not change the result of a short image: still ProtocolError.
    Link.SetProgress([](int32_t, int32_t) {});
    Sim.SetFault(TSimFault::ShortImage);
    TZELImage image {};
    EXPECT_EQ(Link.ReadImage(4660, image), ZELResult::ProtocolError);
}

TEST_F(ZELLinkTest, OpenLinkOnAnOpenPortClosesItAndFails)
{
    // SetUp has opened the link already, so this second OpenLink fails and closes the port;
    // CloseLink on the closed link still gives Ok, as does TearDown's after it.
    EXPECT_EQ(Link.OpenLink(), ZELResult::OpenFailed);
    EXPECT_FALSE(Port.IsOpen());
    EXPECT_EQ(Link.CloseLink(), ZELResult::Ok);
}

TEST_F(SimPortTest, PortHeldByAnotherGivesOneAndSendsNothing)
{
    TComPort holder;
    holder.SetDevicePath(Sim.SlavePath());
    // The holder opens the simulator's device before the link does, so the link's open finds it
    // held and fails before writing anything.
    holder.Open();
    EXPECT_EQ(Link.OpenLink(), ZELResult::OpenFailed);
    EXPECT_FALSE(Port.IsOpen());
    EXPECT_TRUE(holder.IsOpen());
    EXPECT_EQ(Sim.BytesReceived(), 0);
}

TEST_F(SimPortTest, TransactionsOnAClosedLinkFailToSend)
{
    TZELImage image {};
    TStatusBlock status {};
    // Without OpenLink the port is closed, so each transaction fails at its first write.
    EXPECT_EQ(Link.ReadImage(1, image), ZELResult::WriteFailed);
    EXPECT_EQ(Link.ReadStatusBlock(status), ZELResult::WriteFailed);
    EXPECT_EQ(Link.CloseLink(), ZELResult::Ok);
}

// An answer that came too late for one link is gone when the next link
// opens, whatever answer the next link waits for.
struct TFreshLinkCase {
    const char* Name;
    bool LateStatus; // else a late identity block
    // Runs on the second link, with the simulator back to prompt answers.
    std::function<void(TZELLink&, const TZELSimulator&)> Check;
};

void PrintTo(const TFreshLinkCase& row, std::ostream* out)
{
    *out << row.Name;
}

class FreshLinkTest : public SimPortTest, public ::testing::WithParamInterface<TFreshLinkCase> {};

TEST_P(FreshLinkTest, StartsWithoutTheLateAnswerOfTheLastLink)
{
    // This fixture has no SetUp, so the image is loaded here.
    Sim.SetImage(PatternImage(4660));
    Sim.SetFault(TSimFault::Delay);
    Sim.SetDelay(LateMs);
    Link.SetTimeouts(TLinkTimeouts {});
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    TStatusBlock status {};
    TIdentityBlock identity {};
    // The late answer is a status block or an identity block; each row then reads another kind
    // than the late one, so a leftover would misalign it.
    EXPECT_EQ(GetParam().LateStatus ? Link.ReadStatusBlock(status) : Link.ReadIdentityBlock(identity),
              ZELResult::NotReady);
    ASSERT_EQ(Link.CloseLink(), ZELResult::Ok);
    // The transaction is logged only after its last answer byte, so the whole late answer already
    // waits on the line when the next link opens.
    ASSERT_TRUE(Sim.WaitForTransactions(1, 5000));
    Sim.SetFault(TSimFault::None);
    Link.SetTimeouts(GenerousTimeouts());
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    GetParam().Check(Link, Sim);
    EXPECT_EQ(Link.CloseLink(), ZELResult::Ok);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreshLinkTest,
    ::testing::Values(
        TFreshLinkCase {"Identity", true,
                        [](TZELLink& link, const TZELSimulator& sim) {
                            TIdentityBlock identity {};
                            EXPECT_EQ(link.ReadIdentityBlock(identity), ZELResult::Ok);
                            EXPECT_EQ(identity, sim.IdentityBlock());
                        }},
        TFreshLinkCase {"ImageWrite", true,
                        [](TZELLink& link, const TZELSimulator& sim) {
                            const TZELImage image = PatternImage(4660, 11);
                            EXPECT_EQ(link.WriteImage(image), ZELResult::Ok);
                            EXPECT_EQ(sim.LastWrittenImage(), image);
                        }},
        TFreshLinkCase {"Status", false,
                        [](TZELLink& link, const TZELSimulator& sim) {
                            TStatusBlock status {};
                            EXPECT_EQ(link.ReadStatusBlock(status), ZELResult::Ok);
                            const TZELImage image = sim.Image();
                            EXPECT_TRUE(std::equal(status.begin() + 96, status.end(), image.begin() + 6688));
                            const TIdentityBlock identity = sim.IdentityBlock();
                            // The identity block must not stand at the start of the status block,
                            // as it would if the late identity answer had stayed on the line.
                            EXPECT_FALSE(std::equal(identity.begin(), identity.end(), status.begin()));
                        }}),
    [](const ::testing::TestParamInfo<TFreshLinkCase>& info) { return std::string(info.param.Name); });

TEST_F(SimPortTest, ReopeningThePortKeepsTheControllerReachable)
{
    // Three open, read and close rounds on the same port; each must leave the controller
    // answering.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
        TIdentityBlock identity {};
        EXPECT_EQ(Link.ReadIdentityBlock(identity), ZELResult::Ok);
        ASSERT_EQ(Link.CloseLink(), ZELResult::Ok);
    }
    // One identity transaction per round, three in all.
    EXPECT_TRUE(Sim.WaitForTransactions(3, 5000));
}

} // namespace
