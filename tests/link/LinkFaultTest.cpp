#include "tests/link/SimPort.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Runs one transaction on an open link and returns its result.
using TTransaction = std::function<TResultCode(TZELLink&)>;

constexpr uint16_t Number = 513;

const TTransaction WriteImage = [](TZELLink& link) { return link.WriteImage(PatternImage(Number, 3)); };
const TTransaction ReadImage = [](TZELLink& link) {
    TZELImage image {};
    return link.ReadImage(Number, image);
};
const TTransaction ReadStatus = [](TZELLink& link) {
    TStatusBlock block {};
    return link.ReadStatusBlock(block);
};
const TTransaction ReadIdentity = [](TZELLink& link) {
    TIdentityBlock block {};
    return link.ReadIdentityBlock(block);
};

// The result codes a transaction may give: one, or more where the order of
// events is not certain.
using TOutcome = std::vector<int>;

// A hang-up right after the request may be seen by the write (while it waits
// for the output to drain) or by the read.
const TOutcome SeenByWriteOrRead = {ResultCodeNumber(ZELResult::ReadFailed), ResultCodeNumber(ZELResult::WriteFailed)};

struct TFaultCase {
    std::string Name;
    TSimFault Fault;
    int32_t DelayMs;
    TLinkTimeouts Timeouts;
    TTransaction Run;
    TOutcome Expected;
};

// The protocol's time-outs, for answers that never come or come far too
// late: nothing that arrives can change the result.
const TLinkTimeouts Expiring {};
// For blocks that stop short.
const TLinkTimeouts ShortBlock = ShortImageTimeouts();

void PrintTo(const TFaultCase& row, std::ostream* out)
{
    *out << row.Name;
}


class LinkFaultTest : public SimPortTest, public ::testing::WithParamInterface<TFaultCase> {};

TEST_P(LinkFaultTest, GivesTheResultCodeOfTheFault)
{
    Sim.SetImage(PatternImage(Number));
    Sim.SetFault(GetParam().Fault);
    Sim.SetDelay(GetParam().DelayMs);
    Link.SetTimeouts(GetParam().Timeouts);
    ASSERT_EQ(Link.OpenLink(), ZELResult::Ok);
    const TResultCode result = GetParam().Run(Link);
    const TOutcome& expected = GetParam().Expected;
    EXPECT_NE(std::find(expected.begin(), expected.end(), ResultCodeNumber(result)), expected.end())
        << "result " << ResultCodeNumber(result);
    EXPECT_EQ(Link.CloseLink(), ZELResult::Ok);
}

// Expected codes of one fault for write, read, status and identity.
std::vector<TFaultCase> Row(const std::string& name, TSimFault fault, int32_t delayMs, const TLinkTimeouts& timeouts,
                            const TOutcome& write, const TOutcome& read, const TOutcome& status,
                            const TOutcome& identity)
{
    return {{name + "_Write", fault, delayMs, timeouts, WriteImage, write},
            {name + "_Read", fault, delayMs, timeouts, ReadImage, read},
            {name + "_Status", fault, delayMs, timeouts, ReadStatus, status},
            {name + "_Identity", fault, delayMs, timeouts, ReadIdentity, identity}};
}

std::vector<TFaultCase> AllCases()
{
    const std::vector<std::vector<TFaultCase>> rows = {
        Row("None", TSimFault::None, 0, GenerousTimeouts(), {0}, {0}, {0}, {0}),
        Row("Silence", TSimFault::Silence, 0, Expiring, {5}, {5}, {5}, {5}),
        Row("WrongHandshake", TSimFault::WrongHandshake, 0, GenerousTimeouts(), {6}, {6}, {0}, {0}),
        Row("WrongFinalAck", TSimFault::WrongFinalAck, 0, GenerousTimeouts(), {6}, {0}, {0}, {0}),
        Row("ShortIdentity", TSimFault::ShortIdentity, 0, ShortBlock, {0}, {0}, {0}, {5}),
        Row("ShortStatus", TSimFault::ShortStatus, 0, ShortBlock, {0}, {0}, {5}, {0}),
        Row("ShortImage", TSimFault::ShortImage, 0, ShortBlock, {0}, {6}, {0}, {0}),
        Row("Refuse", TSimFault::Refuse, 0, GenerousTimeouts(), {0}, {7}, {0}, {0}),
        // Delays far from the time-out either way, so that a busy machine
        // cannot move them across it.
        Row("LateAnswer", TSimFault::Delay, 1000, Expiring, {5}, {5}, {5}, {5}),
        Row("DelayWithinTimeout", TSimFault::Delay, 200, GenerousTimeouts(), {0}, {0}, {0}, {0}),
        Row("HangUp", TSimFault::HangUp, 0, GenerousTimeouts(), SeenByWriteOrRead, SeenByWriteOrRead,
            SeenByWriteOrRead, SeenByWriteOrRead),
    };
    std::vector<TFaultCase> cases;
    for (const auto& row : rows)
        cases.insert(cases.end(), row.begin(), row.end());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Faults, LinkFaultTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<TFaultCase>& info) { return info.param.Name; });

} // namespace
