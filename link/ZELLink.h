#pragma once

#include "link/ComPort.h"
#include "link/ResultCode.h"
#include "support/ZELImage.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

using TIdentityBlock = std::array<uint8_t, 33>;
using TStatusBlock = std::array<uint8_t, 192>;

// Request and answer bytes of the controller protocol.
namespace ZELByte {
constexpr uint8_t WriteRequest = 0x02;
constexpr uint8_t ReadRequest = 0x05;
constexpr uint8_t StatusRequest = 0x13;
constexpr uint8_t IdentityRequest = 0x14;
constexpr uint8_t Ack = 0x06;
constexpr uint8_t Granted = 0x02;
constexpr uint8_t Nak = 0x15;
} // namespace ZELByte

// How long the link waits for the controller, in milliseconds. The defaults
// are the protocol's; the last three keep answers in step (see TZELLink).
struct TLinkTimeouts {
    int32_t HandshakeMs = 100; // a handshake byte, the identity and the status block
    int32_t ImageMs = 1500;    // the image after the go-ahead
    // How long bytes beyond a complete answer are looked for: a byte time or
    // two, rounded up to the port's millisecond, so status polling keeps pace.
    int32_t TrailMs = 1;
    // The silence that ends the wait after a failed answer: USB adapters and
    // network servers hand bytes over in bursts up to about 16 ms apart, so a
    // gap of a few byte times (1 ms) would end it in the middle of an answer.
    int32_t QuietGapMs = 20;
    // The longest such wait, so that a line that never falls silent cannot
    // hold a command; an image takes about 800 ms on the line.
    int32_t QuietLimitMs = 2000;
};

// The byte protocol spoken with the controller over one TComPort. Every
// failure of the port becomes a result code here; only an exception of
// SetReadTimeout leaves a transaction unconverted.
// Answers are kept in step with their requests, which the controller's own
// protocol does not do: before every request whatever waits on the line is
// dropped (a late answer, a stray byte), so that stale input is discarded,
// not read as the next answer. The last answer of a transaction that is
// followed at once by more bytes is not trusted (6). After a failed answer
// (time-out, short, unexpected or untrusted) the link waits until the line
// has been quiet for QuietGapMs, at most QuietLimitMs, reading what comes.
// Nothing here looks inside the blocks: every value of the identity and
// status blocks has a meaning, so only their length and what follows them
// can show that they are out of step.
class TZELLink {
public:
    explicit TZELLink(TComPort& port);
    TComPort& Port();

    void SetTimeouts(const TLinkTimeouts& timeouts);
    const TLinkTimeouts& Timeouts() const;

    TResultCode OpenLink();
    TResultCode CloseLink();

    TResultCode SendBytes(const void* buffer, int32_t count);
    TResultCode SendCommandByte(uint8_t b);
    TResultCode ReceiveBytes(void* buffer, int32_t count, TResultCode shortReadCode);
    TResultCode ReceiveByte(uint8_t& b, TResultCode shortReadCode);

    TResultCode WriteImage(const TZELImage& image);
    TResultCode ReadImage(uint16_t programNumber, TZELImage& image);
    TResultCode ReadStatusBlock(TStatusBlock& block);
    TResultCode ReadIdentityBlock(TIdentityBlock& block);

    // ReadStatusBlock in two halves, so that the controller answers while the
    // caller does something else: the request, and later its answer. The
    // handshake time-out counts from the request; when the answer is taken
    // later, the bytes that have arrived by then count.
    TResultCode SendStatusRequest();
    TResultCode ReceiveStatusBlock(TStatusBlock& block);

    // Told the bytes done so far during image transfers; it changes neither
    // the bytes, the time-outs nor the result codes.
    void SetProgress(std::function<void(int32_t done, int32_t total)> progress);

private:
    using TClock = std::chrono::steady_clock;

    // A request: drops what waits on the line, then sends; 4 when either
    // fails, since the request did not go out.
    TResultCode SendRequest(const void* buffer, int32_t count);
    // The last answer of a transaction, count bytes within timeoutMs: 0, the
    // short-read code, 3, or 6 when more bytes follow at once. Any failure but
    // 3 waits for the line to fall quiet.
    TResultCode ReceiveAnswer(void* buffer, int32_t count, TResultCode shortReadCode, int32_t timeoutMs);
    TResultCode SendImage(const TZELImage& image);
    // The image's bytes with the read time-out the caller set: 0, 6 or 3.
    TResultCode ReceiveImage(TZELImage& image);
    // A handshake byte within the handshake time-out: 0 when it is the one
    // expected, 7 for a NAK where refusable, else the short-read code or 6.
    TResultCode ReceiveHandshake(uint8_t expected, TResultCode shortReadCode, bool refusable = false);
    // One request byte answered by a block of size bytes (status, identity).
    TResultCode RequestBlock(uint8_t request, uint8_t* block, int32_t size);
    // Ends a last answer received with result: checks what follows it and
    // lets a failed one pass.
    TResultCode EndAnswer(TResultCode result);
    // 0 when no byte follows within TrailMs, 6 when one does, 3 on a failure.
    TResultCode CheckNothingFollows();
    // Returns result once the line has fallen quiet.
    TResultCode Failed(TResultCode result);
    void AwaitQuiet();

    TComPort& FPort;
    TLinkTimeouts FTimeouts;
    std::function<void(int32_t, int32_t)> FProgress;
    TClock::time_point FStatusRequestSent;
};

// Identity block bytes 1..16 and 17..32, unchanged (16 characters each).
std::string IdentityTypeText(const TIdentityBlock& block);
std::string IdentitySecondText(const TIdentityBlock& block);
// Shortens a type text towards the 14 characters of the document's type field.
std::string CondenseTypeText(std::string text);
// The message of a result code.
const std::string& LinkResultText(TResultCode code);
