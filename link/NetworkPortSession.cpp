/*
 * Holds what one connection has received: data for reads, the server's Telnet commands and the
 * replies they call for. Take feeds in a chunk and reports a flood. TakeData hands data out by
 * advancing FTaken, and TakeReplies gives the replies to the sender. Handle tracks the option
 * state and the latest answer to each COM-PORT command.
 */
#include "link/detail/NetworkPortSession.h"

#include <algorithm>

std::string TNetworkPortSession::Take(const uint8_t* bytes, std::size_t count)
{
    // Bytes handed out by TakeData are removed here rather than there, so a read is only a copy
    // and an index move.
    FInput.erase(FInput.begin(), FInput.begin() + static_cast<std::ptrdiff_t>(FTaken));
    FTaken = 0;
    FEvents.clear();
    if (FTelnet)
        FDecoder.Feed(bytes, count, FInput, FEvents);
    else
        FInput.insert(FInput.end(), bytes, bytes + count);
    // FCommands is not reset here, so commands from several chunks add up toward CommandLimit.
    FCommands += FEvents.size();
    for (const TTelnetEvent& event : FEvents)
        Handle(event);
    // Events are handled before the checks, so a flooding chunk still updates the state; the first
    // check that fails names the fault.
    if (FDecoder.Overflowed())
        return "Server sendet eine Telnet-Unterverhandlung ohne Ende";
    if (FCommands > CommandLimit)
        return "Server sendet Telnet-Befehle ohne Ende";
    if (Pending() > InputLimit)
        return "Server sendet mehr Daten, als eine Antwort fassen kann";
    return std::string();
}

std::vector<uint8_t> TNetworkPortSession::TakeReplies()
{
    std::vector<uint8_t> replies;
    replies.swap(FReplies);
    return replies;
}

std::size_t TNetworkPortSession::TakeData(uint8_t* buffer, std::size_t count)
{
    const std::size_t n = std::min(Pending(), count);
    std::copy_n(FInput.begin() + static_cast<std::ptrdiff_t>(FTaken), n, buffer);
    FTaken += n;
    return n;
}

void TNetworkPortSession::DropData()
{
    FInput.clear();
    FTaken = 0;
}

void TNetworkPortSession::Handle(const TTelnetEvent& event)
{
    const bool yes = event.Verb == Telnet::Do || event.Verb == Telnet::Will;
    const bool no = event.Verb == Telnet::Dont || event.Verb == Telnet::Wont;
    if (event.Option == Telnet::Binary && (yes || no)) {
        (event.Verb == Telnet::Do ? FBinaryOut : FBinaryIn) = yes;
        FRefused = FRefused || no;
    } else if (event.Option == Telnet::ComPortOption && (event.Verb == Telnet::Do || event.Verb == Telnet::Dont)) {
        FComPort = yes;
        FRefused = FRefused || no;
    } else if (event.Verb == Telnet::Sb && event.Option == Telnet::ComPortOption && !event.Payload.empty()) {
        // The answer code minus ServerOffset is the command being answered; codes outside the
        // slots are ignored.
        const int command = event.Payload[0] - ComPortCommand::ServerOffset;
        if (command >= 0 && static_cast<std::size_t>(command) < FAnswers.size())
            FAnswers[static_cast<std::size_t>(command)] = std::vector<uint8_t>(event.Payload.begin() + 1, event.Payload.end());
    }
    // Every event, handled or not, appends OptionReply's bytes to the pending replies.
    const std::vector<uint8_t> reply = OptionReply(event.Verb, event.Option);
    FReplies.insert(FReplies.end(), reply.begin(), reply.end());
}
