// What a network port's server sends, through the session that takes it
// apart (the Telnet decoder, the handling of options and answers, the
// limits). The first byte picks raw or Telnet and the size of the pieces the
// bytes come in; the rest is what the server sends. Taken whole or in pieces,
// with data read between the pieces or not, the same data, replies, agreed
// options and answers come out, and a flood of commands or a subnegotiation
// without end is one either way. Replies are only refusals; data without
// 0xFF comes through unchanged; escaped data comes back as it was.
#include "link/detail/NetworkPortSession.h"

#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Beyond the limits of commands and of a subnegotiation's length.
constexpr std::size_t MaxInputSize = 1024;

using TBytes = std::vector<uint8_t>;

struct TOutcome {
    std::string Fault;
    TBytes Data;
    TBytes Replies;
    bool Agreed = false;
    bool Refused = false;
    std::vector<std::optional<TBytes>> Answers;
};

ZEL_FUZZ_ORACLE void Finish(TNetworkPortSession& session, TOutcome& outcome)
{
    TBytes rest(session.Pending());
    Require(session.TakeData(rest.data(), rest.size()) == rest.size(), "pending data could not be taken");
    outcome.Data.insert(outcome.Data.end(), rest.begin(), rest.end());
    const TBytes replies = session.TakeReplies();
    outcome.Replies.insert(outcome.Replies.end(), replies.begin(), replies.end());
    outcome.Agreed = session.Agreed();
    outcome.Refused = session.Refused();
    for (uint8_t command = ComPortCommand::SetBaudRate; command <= ComPortCommand::SetControl; ++command)
        outcome.Answers.push_back(session.Answer(command));
}

TOutcome Whole(bool telnet, const TBytes& bytes)
{
    TNetworkPortSession session(telnet);
    TOutcome outcome;
    outcome.Fault = session.Take(bytes.data(), bytes.size());
    Finish(session, outcome);
    return outcome;
}

// In pieces of size, each followed by reading a few bytes of data and taking
// the replies; ends at the first fault.
TOutcome InPieces(bool telnet, const TBytes& bytes, std::size_t size)
{
    TNetworkPortSession session(telnet);
    TOutcome outcome;
    for (std::size_t at = 0; at < bytes.size() && outcome.Fault.empty(); at += size) {
        outcome.Fault = session.Take(bytes.data() + at, std::min(size, bytes.size() - at));
        uint8_t some[3];
        outcome.Data.insert(outcome.Data.end(), some, some + session.TakeData(some, at % sizeof some));
        const TBytes replies = session.TakeReplies();
        outcome.Replies.insert(outcome.Replies.end(), replies.begin(), replies.end());
    }
    Finish(session, outcome);
    return outcome;
}

ZEL_FUZZ_ORACLE void CheckReplies(const TBytes& replies)
{
    Require(replies.size() % 3 == 0, "a reply is not one option command");
    for (std::size_t i = 0; i < replies.size(); i += 3)
        Require(replies[i] == Telnet::Iac && (replies[i + 1] == Telnet::Wont || replies[i + 1] == Telnet::Dont),
                "a reply is no refusal");
}

ZEL_FUZZ_ORACLE void Compare(const TOutcome& whole, const TOutcome& pieces)
{
    if (!whole.Fault.empty()) {
        // Data read between the pieces does not wait.
        Require(!pieces.Fault.empty() || whole.Fault == "Server sendet mehr Daten, als eine Antwort fassen kann",
                "the whole fails where pieces do not");
        return;
    }
    Require(pieces.Fault.empty(), "pieces fail where the whole does not");
    Require(pieces.Data == whole.Data, "pieces give other data");
    Require(pieces.Replies == whole.Replies, "pieces give other replies");
    Require(pieces.Agreed == whole.Agreed && pieces.Refused == whole.Refused, "pieces agree otherwise");
    Require(pieces.Answers == whole.Answers, "pieces give other answers");
}

ZEL_FUZZ_ORACLE void CheckPlainData(bool telnet, const TBytes& bytes, const TOutcome& whole)
{
    const bool plain = !telnet || std::find(bytes.begin(), bytes.end(), Telnet::Iac) == bytes.end();
    if (plain && whole.Fault.empty())
        Require(whole.Data == bytes && whole.Replies.empty() && !whole.Agreed, "plain data changed");
    if (!telnet)
        return;
    const TOutcome escaped = Whole(true, EscapeIac(bytes.data(), bytes.size()));
    Require(escaped.Fault.empty() && escaped.Data == bytes && escaped.Replies.empty(), "escaped data changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > MaxInputSize)
        return 0;
    const bool telnet = (data[0] & 1) != 0;
    const std::size_t piece = 1 + (data[0] >> 1);
    const TBytes bytes(data + 1, data + size);
    const TOutcome whole = Whole(telnet, bytes);
    CheckReplies(whole.Replies);
    Compare(whole, InPieces(telnet, bytes, piece));
    CheckPlainData(telnet, bytes, whole);
    return 0;
}
