#include "link/detail/NetworkPortSession.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TBytes = std::vector<uint8_t>;

std::string Take(TNetworkPortSession& session, const TBytes& bytes)
{
    return session.Take(bytes.data(), bytes.size());
}

TBytes Repeated(const TBytes& unit, std::size_t times)
{
    TBytes bytes;
    for (std::size_t i = 0; i < times; ++i)
        bytes.insert(bytes.end(), unit.begin(), unit.end());
    return bytes;
}

// The limit counts the commands of one wait, however they are cut.
TEST(NetworkPortSession, CommandsBeyondTheLimitOfOneWaitAreAFlood)
{
    TNetworkPortSession session(true);
    const TBytes noOperation {255, 241};
    EXPECT_EQ(Take(session, Repeated(noOperation, TNetworkPortSession::CommandLimit - 1)), "");
    EXPECT_EQ(Take(session, noOperation), "");
    EXPECT_EQ(Take(session, noOperation), "Server sendet Telnet-Befehle ohne Ende");
}

TEST(NetworkPortSession, EachWaitCountsAfresh)
{
    TNetworkPortSession session(true);
    const TBytes requests = Repeated({255, 253, 1}, TNetworkPortSession::CommandLimit);
    EXPECT_EQ(Take(session, requests), "");
    session.StartWait();
    EXPECT_EQ(Take(session, requests), "");
    EXPECT_EQ(session.TakeReplies(), Repeated({255, 252, 1}, 2 * TNetworkPortSession::CommandLimit));
}

// Data waiting beyond an image in Telnet's doubling and a chunk is a flood,
// on a raw port as with Telnet; data read meanwhile does not count.
TEST(NetworkPortSession, DataWaitingBeyondTheLimitIsAFlood)
{
    for (const bool telnet : {false, true}) {
        TNetworkPortSession session(telnet);
        const TBytes chunk(TNetworkPortSession::InputLimit, 'U');
        EXPECT_EQ(Take(session, chunk), "");
        TBytes read(10);
        EXPECT_EQ(session.TakeData(read.data(), read.size()), 10U);
        EXPECT_EQ(Take(session, TBytes(10, 'U')), "");
        EXPECT_EQ(Take(session, {'U'}), "Server sendet mehr Daten, als eine Antwort fassen kann");
    }
}

TEST(NetworkPortSession, SubnegotiationWithoutEndIsAFlood)
{
    TNetworkPortSession session(true);
    TBytes endless {255, 250, 44, 101};
    endless.insert(endless.end(), TTelnetDecoder::MaxPayload, 'x');
    EXPECT_EQ(Take(session, endless), "Server sendet eine Telnet-Unterverhandlung ohne Ende");
}

// The server's agreement and its answer to a setting, as ser2net sends them.
TEST(NetworkPortSession, AgreementAndAnswerAreTakenAmidData)
{
    TNetworkPortSession session(true);
    session.Answer(ComPortCommand::SetParity).reset();
    EXPECT_EQ(Take(session, {255, 251, 0, 0x06, 255, 253, 0, 255, 253, 44, 255, 250, 44, 103, 2, 255, 240, 255, 255}),
              "");
    EXPECT_TRUE(session.Agreed());
    EXPECT_FALSE(session.Refused());
    EXPECT_EQ(session.Answer(ComPortCommand::SetParity), TBytes {2});
    TBytes data(5);
    data.resize(session.TakeData(data.data(), data.size()));
    EXPECT_EQ(data, (TBytes {0x06, 0xFF}));
    EXPECT_TRUE(session.TakeReplies().empty());
}

} // namespace
