#pragma once

#include "link/LineSettings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The Telnet pieces of a serial port reached over RFC 2217, as plain
// functions on bytes: what the client sends, and how it takes apart what the
// server sends.
namespace Telnet {
constexpr uint8_t Iac = 255;
constexpr uint8_t Dont = 254;
constexpr uint8_t Do = 253;
constexpr uint8_t Wont = 252;
constexpr uint8_t Will = 251;
constexpr uint8_t Sb = 250;
constexpr uint8_t Se = 240;
constexpr uint8_t Binary = 0;
constexpr uint8_t SuppressGoAhead = 3;
constexpr uint8_t ComPortOption = 44;
} // namespace Telnet

// COM-PORT-OPTION commands of the client; the server answers with code + 100.
namespace ComPortCommand {
constexpr uint8_t SetBaudRate = 1;
constexpr uint8_t SetDataSize = 2;
constexpr uint8_t SetParity = 3;
constexpr uint8_t SetStopSize = 4;
constexpr uint8_t SetControl = 5;
constexpr uint8_t ServerOffset = 100;
// SET-CONTROL values.
constexpr uint8_t NoFlowControl = 1;
constexpr uint8_t DtrOff = 9;
constexpr uint8_t RtsOff = 12;
} // namespace ComPortCommand

// Data bytes for the wire: every 0xFF doubled.
std::vector<uint8_t> EscapeIac(const uint8_t* data, std::size_t count);
// IAC verb option.
std::vector<uint8_t> OptionCommand(uint8_t verb, uint8_t option);
// IAC SB COM-PORT-OPTION code value... IAC SE, the value escaped.
std::vector<uint8_t> ComPortSubnegotiation(uint8_t code, const std::vector<uint8_t>& value);
// What the client asks for at once: binary both ways, no go-ahead both
// ways, and the COM-PORT-OPTION.
std::vector<uint8_t> OpeningRequests();
// The reply to an option request of the server: none to the answers of the
// client's own requests and to refusals, a refusal to anything else.
std::vector<uint8_t> OptionReply(uint8_t verb, uint8_t option);

// The value bytes of the settings: the baud rate as 4 bytes, most
// significant first; the parity and the stop bits as the option's codes,
// nullopt for a value outside the enumerators.
std::vector<uint8_t> BaudRateValue(uint32_t bitsPerSecond);
std::optional<uint8_t> ParityCode(TParity parity);
std::optional<uint8_t> StopSizeCode(TStopBits stopBits);

// A command of the server other than data.
struct TTelnetEvent {
    uint8_t Verb = 0;             // Will, Wont, Do, Dont, Sb, or another command byte
    uint8_t Option = 0;           // the option of Will..Dont and Sb
    std::vector<uint8_t> Payload; // Sb: the bytes after the option, unescaped

    bool operator==(const TTelnetEvent&) const = default;
};

// Splits what the server sends into data and commands. A sequence cut
// between two pieces is completed by the next one. A subnegotiation longer
// than any the client knows (an answer of RFC 2217 holds a few bytes, a
// signature text a line) is no Telnet server: the decoder stops there, takes
// nothing more, and tells so.
class TTelnetDecoder {
public:
    static constexpr std::size_t MaxPayload = 256;

    void Feed(const uint8_t* bytes, std::size_t count, std::vector<uint8_t>& data, std::vector<TTelnetEvent>& events);
    bool Overflowed() const { return FState == TState::Overflow; }

private:
    enum class TState { Data, Iac, Option, SubOption, Sub, SubIac, Overflow };
    void FeedByte(uint8_t byte, std::vector<uint8_t>& data, std::vector<TTelnetEvent>& events);
    void FeedCommand(uint8_t byte, std::vector<TTelnetEvent>& events);
    void FeedSub(uint8_t byte, std::vector<TTelnetEvent>& events);
    void AddPayload(uint8_t byte);

    TState FState = TState::Data;
    TTelnetEvent FEvent;
};
