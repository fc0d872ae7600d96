#pragma once

#include "link/detail/NetworkPortSession.h"
#include "link/detail/Socket.h"
#include "link/NetworkName.h"
#include "link/PortBackend.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A serial port on a device server, named "socket://HOST:PORT" (raw TCP) or
// "rfc2217://HOST:PORT" (Telnet with COM-PORT-OPTION). Nothing here waits
// longer than its time-out, whatever the server sends: connecting, each
// answer of the negotiation, and writing each have one; reads have the
// caller's. A stop (LinkInterrupt.h) ends every wait as a failure of its
// kind. A server that sends more than a serial line could (see
// TNetworkPortSession) fails the read as a broken connection would.
//
// The network has no drain: a write returns only after the line time of its
// bytes at the line settings made, so that reply time-outs start when the
// bytes are on the far line, as with a serial device.
// How long a network port waits for its server, in milliseconds.
struct TNetworkWaits {
    // Name lookup and connection together; a refused or unreachable server
    // ends within a second.
    int32_t ConnectMs = 800;
    // Each answer of the server during the RFC 2217 negotiation, and sending
    // the replies to its requests.
    int32_t NegotiationMs = 500;
    // A server that accepts and hangs up at once (its port in use) does so
    // within a few round trips: the wait for that is HangUpBaseMs and four
    // connection times, at most HangUpLimitMs; a server that stays is taken
    // as ready.
    int32_t HangUpBaseMs = 20;
    int32_t HangUpLimitMs = 200;
};

class TNetworkPortBackend : public TPortBackend {
public:
    explicit TNetworkPortBackend(const TNetworkWaits& waits = {}) : FWaits(waits) {}
    ~TNetworkPortBackend() override;
    TNetworkPortBackend(const TNetworkPortBackend&) = delete;
    TNetworkPortBackend& operator=(const TNetworkPortBackend&) = delete;

    TPortState Open(const std::string& device) override;
    void Prepare() override;
    void Close() override;
    void SetBaudRate(int32_t bitsPerSecond) override;
    void SetByteSize(uint8_t dataBits) override;
    void SetStopBits(TStopBits stopBits) override;
    void SetParity(TParity parity) override;
    int32_t Read(void* buffer, int32_t count, int32_t timeoutMs) override;
    void Write(const void* buffer, int32_t count) override;
    void DiscardInput() override;
    std::string FailureReason() const override;

private:
    using TClock = std::chrono::steady_clock;

    TPortState Connect(const TNetworkAddress& address);
    void AwaitHangUp(TClock::duration connectTime);
    void Negotiate();
    void SetComPortValue(uint8_t command, const std::vector<uint8_t>& value, const char* name);
    // Receives until done holds (true) or the deadline passes (false),
    // whatever the server sends meanwhile.
    bool ReceiveUntil(TClock::time_point deadline, const std::function<bool()>& done);
    // Takes one piece of what arrived by the deadline into the session and
    // answers the server's requests; the bytes taken, 0 when nothing came.
    std::size_t Receive(TClock::time_point deadline);
    void SendAll(const std::vector<uint8_t>& bytes, TClock::time_point deadline);
    // The server closed (error 0) or reset the connection.
    [[noreturn]] void HungUp(int error);
    // A socket call failed otherwise.
    [[noreturn]] void Broken(int error);
    // A stop of the link waits (LinkInterrupt.h) came.
    [[noreturn]] void Interrupted();
    // The server sends what no serial line behind it could.
    [[noreturn]] void Flooded(const std::string& reason);
    TClock::duration LineTime(int32_t count) const;

    // The line settings made, for the line time.
    struct TLineSettings {
        int32_t BaudRate = 115200;
        int32_t DataBits = 8;
        int32_t ParityBits = 1;
        int32_t StopBits = 1;
    };

    TNetworkWaits FWaits;
    TSocket FSocket = NoSocket;
    bool FTelnet = false;
    std::string FReason;
    // Fresh for each connection.
    TNetworkPortSession FSession {false};
    TLineSettings FLine;
};
