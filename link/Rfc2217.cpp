/*
 * Encodes and decodes the Telnet framing of the RFC 2217 network port: IAC escaping of data,
 * option commands and COM port subnegotiations, the opening negotiation and replies to the
 * server's requests, and the byte values for baud rate, parity and stop bits. TTelnetDecoder is a
 * byte-at-a-time state machine; Feed splits incoming bytes into data and Telnet events and keeps
 * its state across calls, so a command split between two reads is completed by the next one. Once
 * a subnegotiation payload overflows it consumes nothing more.
 */
#include "link/detail/Rfc2217.h"

#include <array>

namespace {

// Options the client agrees to enable on its own side when the server sends DO.
bool ClientWill(uint8_t option)
{
    return option == Telnet::Binary || option == Telnet::SuppressGoAhead || option == Telnet::ComPortOption;
}

// Options the client lets the server enable when it sends WILL; the COM port option belongs to the
// client's side, so a server's WILL for it is refused.
bool ClientDoes(uint8_t option)
{
    return option == Telnet::Binary || option == Telnet::SuppressGoAhead;
}

} // namespace

std::vector<uint8_t> EscapeIac(const uint8_t* data, std::size_t count)
{
    std::vector<uint8_t> wire;
    wire.reserve(count);
    // Each IAC data byte is doubled: {0x41, 0xFF} becomes {0x41, 0xFF, 0xFF}.
    for (std::size_t i = 0; i < count; ++i) {
        wire.push_back(data[i]);
        if (data[i] == Telnet::Iac)
            wire.push_back(Telnet::Iac);
    }
    return wire;
}

std::vector<uint8_t> OptionCommand(uint8_t verb, uint8_t option)
{
    return {Telnet::Iac, verb, option};
}

std::vector<uint8_t> ComPortSubnegotiation(uint8_t code, const std::vector<uint8_t>& value)
{
    std::vector<uint8_t> wire {Telnet::Iac, Telnet::Sb, Telnet::ComPortOption, code};
    // Only the value is escaped; the framing bytes around it must stay single for the peer to find
    // the frame.
    const std::vector<uint8_t> escaped = EscapeIac(value.data(), value.size());
    wire.insert(wire.end(), escaped.begin(), escaped.end());
    wire.insert(wire.end(), {Telnet::Iac, Telnet::Se});
    return wire;
}

std::vector<uint8_t> OpeningRequests()
{
    std::vector<uint8_t> wire;
    // Offers and requests binary mode and suppress go ahead in both directions and offers the COM
    // port option: 15 bytes, three per request.
    const std::array<std::array<uint8_t, 2>, 5> requests {{{Telnet::Will, Telnet::Binary},
                                                           {Telnet::Do, Telnet::Binary},
                                                           {Telnet::Will, Telnet::SuppressGoAhead},
                                                           {Telnet::Do, Telnet::SuppressGoAhead},
                                                           {Telnet::Will, Telnet::ComPortOption}}};
    for (const auto& request : requests) {
        const std::vector<uint8_t> command = OptionCommand(request[0], request[1]);
        wire.insert(wire.end(), command.begin(), command.end());
    }
    return wire;
}

std::vector<uint8_t> OptionReply(uint8_t verb, uint8_t option)
{
    // Agreement gets no reply, since OpeningRequests already sent WILL and DO for every accepted
    // option; DONT, WONT and any other verb get none either.
    if (verb == Telnet::Do && !ClientWill(option))
        return OptionCommand(Telnet::Wont, option);
    if (verb == Telnet::Will && !ClientDoes(option))
        return OptionCommand(Telnet::Dont, option);
    return {};
}

std::vector<uint8_t> BaudRateValue(uint32_t bitsPerSecond)
{
    // Four bytes, most significant first: 9600 gives {0x00, 0x00, 0x25, 0x80}.
    return {static_cast<uint8_t>(bitsPerSecond >> 24), static_cast<uint8_t>(bitsPerSecond >> 16),
            static_cast<uint8_t>(bitsPerSecond >> 8), static_cast<uint8_t>(bitsPerSecond)};
}

std::optional<uint8_t> ParityCode(TParity parity)
{
    switch (parity) {
    case TParity::None:
        return 1;
    case TParity::Odd:
        return 2;
    case TParity::Even:
        return 3;
    case TParity::Mark:
        return 4;
    case TParity::Space:
        return 5;
    }
    // A value outside the enum gives nullopt for the caller to reject.
    return std::nullopt;
}

std::optional<uint8_t> StopSizeCode(TStopBits stopBits)
{
    switch (stopBits) {
    case TStopBits::One:
        return 1;
    case TStopBits::Two:
        return 2;
    case TStopBits::OnePointFive:
        return 3;
    }
    // A value outside the enum gives nullopt for the caller to reject.
    return std::nullopt;
}

void TTelnetDecoder::Feed(const uint8_t* bytes, std::size_t count, std::vector<uint8_t>& data,
                          std::vector<TTelnetEvent>& events)
{
    // Once Overflow is reached the rest of this chunk and every later one are ignored; no code
    // here leaves that state.
    for (std::size_t i = 0; i < count && FState != TState::Overflow; ++i)
        FeedByte(bytes[i], data, events);
}

void TTelnetDecoder::FeedByte(uint8_t byte, std::vector<uint8_t>& data, std::vector<TTelnetEvent>& events)
{
    switch (FState) {
    case TState::Data:
        // A lone IAC may end the chunk; the state carries it over to the next Feed.
        if (byte == Telnet::Iac)
            FState = TState::Iac;
        else
            data.push_back(byte);
        return;
    case TState::Iac:
        // IAC IAC is an escaped 0xFF data byte.
        if (byte == Telnet::Iac) {
            data.push_back(byte);
            FState = TState::Data;
        } else {
            FeedCommand(byte, events);
        }
        return;
    case TState::Option:
        // The option byte completes a WILL, WONT, DO or DONT event.
        FEvent.Option = byte;
        events.push_back(FEvent);
        FState = TState::Data;
        return;
    // The subnegotiation states; Overflow never arrives here because Feed stops first.
    default:
        FeedSub(byte, events);
    }
}

// Will..Dont take an option byte, Sb a subnegotiation; the others (NOP,
// data mark, go ahead ...) stand alone and are dropped.
void TTelnetDecoder::FeedCommand(uint8_t byte, std::vector<TTelnetEvent>& events)
{
    // Starts a fresh event with this verb, clearing the payload of any earlier subnegotiation.
    FEvent = TTelnetEvent {byte, 0, {}};
    // WILL, WONT, DO and DONT are consecutive values, so one range test covers all four.
    if (byte >= Telnet::Will && byte <= Telnet::Dont) {
        FState = TState::Option;
    } else if (byte == Telnet::Sb) {
        FState = TState::SubOption;
    } else {
        // A stand-alone command is reported as an event with option 0 and no payload.
        events.push_back(FEvent);
        FState = TState::Data;
    }
}

void TTelnetDecoder::FeedSub(uint8_t byte, std::vector<TTelnetEvent>& events)
{
    if (FState == TState::SubOption) {
        // The first byte after SB names the subnegotiated option and is not part of the payload.
        FEvent.Option = byte;
        FState = TState::Sub;
    } else if (FState == TState::Sub) {
        if (byte == Telnet::Iac)
            FState = TState::SubIac;
        else
            AddPayload(byte);
    } else if (byte == Telnet::Se) {
        // In SubIac, IAC SE closes the subnegotiation and emits it with its payload.
        events.push_back(FEvent);
        FState = TState::Data;
    } else {
        // IAC IAC is a 0xFF of the payload; anything else after IAC is kept as it stands.
        FState = TState::Sub;
        AddPayload(byte);
    }
}

void TTelnetDecoder::AddPayload(uint8_t byte)
{
    // A payload that would grow past MaxPayload discards the event and halts the decoder.
    if (FEvent.Payload.size() == MaxPayload) {
        FEvent.Payload.clear();
        FState = TState::Overflow;
        return;
    }
    FEvent.Payload.push_back(byte);
}
