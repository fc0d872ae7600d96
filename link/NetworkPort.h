#pragma once

#include "NetworkName.h"
#include "PortBackend.h"
#include "Rfc2217.h"
#include "Socket.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// A serial port on a device server, named "socket://HOST:PORT" (raw TCP) or
// "rfc2217://HOST:PORT" (Telnet with COM-PORT-OPTION). Nothing here waits
// longer than its time-out: connecting, each answer of the negotiation, and
// writing each have one; reads have the caller's.
//
// The network has no drain: a write returns only after the line time of its
// bytes at the line settings made, so that reply time-outs start when the
// bytes are on the far line, as with a serial device.
class TNetworkPortBackend : public TPortBackend {
public:
    // Name lookup and connection together; a refused or unreachable server
    // ends within a second.
    static constexpr int32_t ConnectTimeoutMs = 800;
    // Each answer of the server during the RFC 2217 negotiation.
    static constexpr int32_t NegotiationTimeoutMs = 500;

    TNetworkPortBackend() = default;
    ~TNetworkPortBackend() override;
    TNetworkPortBackend(const TNetworkPortBackend&) = delete;
    TNetworkPortBackend& operator=(const TNetworkPortBackend&) = delete;

    TPortState Open(const std::string& device) override;
    void Prepare() override;
    void Close() override;
    void SetLineField(TLineField field, int32_t value) override;
    int32_t Read(void* buffer, int32_t count, int32_t timeoutMs) override;
    void Write(const void* buffer, int32_t count) override;
    void DiscardInput() override;
    std::string FailureReason() const override;

private:
    using TClock = std::chrono::steady_clock;

    TPortState Connect(const TNetworkAddress& address);
    // A server that accepts and hangs up at once (its port in use) does so
    // within a few round trips; one that stays is taken as ready.
    void AwaitHangUp(TClock::duration connectTime);
    void Negotiate();
    void SetComPortValue(uint8_t command, const std::vector<uint8_t>& value, const char* name);
    void RecordLineField(TLineField field, int32_t value);
    // Takes what arrived by the deadline into FInput (data) and handles the
    // server's commands; false when nothing came.
    bool Receive(TClock::time_point deadline);
    // Data into FInput; the server's commands are returned.
    std::vector<TTelnetEvent> Take(const uint8_t* bytes, std::size_t count);
    void Handle(const TTelnetEvent& event);
    void SendAll(const std::vector<uint8_t>& bytes, TClock::time_point deadline);
    // The server closed (error 0) or reset the connection.
    [[noreturn]] void HungUp(int error);
    TClock::duration LineTime(int32_t count) const;

    // What one connection has seen and set; fresh for each.
    struct TSession {
        std::deque<uint8_t> Input; // data not read yet
        TTelnetDecoder Decoder;
        // The server's options: binary both ways and the COM-PORT-OPTION agreed.
        bool BinaryOut = false;
        bool BinaryIn = false;
        bool ComPort = false;
        bool Refused = false;
        std::array<std::optional<std::vector<uint8_t>>, 6> Answers; // by command code
        // The line settings made, for the line time.
        int32_t BaudRate = 115200;
        int32_t DataBits = 8;
        int32_t ParityBits = 1;
        int32_t StopBits = 1;
    };

    TSocket FSocket = NoSocket;
    bool FTelnet = false;
    std::string FReason;
    TSession FSession;
};
