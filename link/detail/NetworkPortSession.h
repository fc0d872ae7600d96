#pragma once

#include "link/detail/Rfc2217.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What one connection of a network port has received: the data not read
// yet, and, with Telnet, the server's commands handled as they come and the
// replies they call for. Plain code on bytes; the port moves them.
//
// A server that sends more than a serial line behind it could mean is no
// such line: more data waiting than any answer of the controller holds, more
// Telnet commands within one wait than a negotiation needs, a subnegotiation
// without end. Take then tells why, and the port fails as a broken
// connection.
class TNetworkPortSession {
public:
    // The image (8192 bytes, each 0xFF doubled by Telnet) and a receive chunk.
    static constexpr std::size_t InputLimit = 2 * 8192 + 4096;
    // A negotiation takes about ten; notices of the modem lines come singly.
    static constexpr std::size_t CommandLimit = 64;

    explicit TNetworkPortSession(bool telnet) : FTelnet(telnet) {}

    // Takes what the server sent: "" or why the server is no serial line
    // (German, for the line under a message); taking on after that is wrong.
    std::string Take(const uint8_t* bytes, std::size_t count);
    // A new wait: its Telnet commands are counted afresh.
    void StartWait() { FCommands = 0; }
    // The replies to the server's requests, in order; taken once.
    std::vector<uint8_t> TakeReplies();

    std::size_t Pending() const { return FInput.size() - FTaken; }
    // Up to count bytes of data, oldest first; how many.
    std::size_t TakeData(uint8_t* buffer, std::size_t count);
    void DropData();

    // Binary both ways and the COM-PORT-OPTION agreed; one of them refused.
    bool Agreed() const { return FBinaryOut && FBinaryIn && FComPort; }
    bool Refused() const { return FRefused; }
    // The server's last answer to a COM-PORT-OPTION command of the client,
    // by the command's code (SET-BAUDRATE ... SET-CONTROL); reset it before
    // a command to see the answer come.
    std::optional<std::vector<uint8_t>>& Answer(uint8_t command) { return FAnswers.at(command); }

private:
    void Handle(const TTelnetEvent& event);

    bool FTelnet;
    // The data not read yet are FInput from FTaken on.
    std::vector<uint8_t> FInput;
    std::size_t FTaken = 0;
    TTelnetDecoder FDecoder;
    std::vector<TTelnetEvent> FEvents; // of one Take, kept for its capacity
    std::vector<uint8_t> FReplies;
    std::size_t FCommands = 0;
    bool FBinaryOut = false;
    bool FBinaryIn = false;
    bool FComPort = false;
    bool FRefused = false;
    std::array<std::optional<std::vector<uint8_t>>, 6> FAnswers;
};
