#pragma once

#include "ComPort.h"
#include "ZELFile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// 0 success, 1..8 the failure kinds of the controller link.
using TResultCode = uint8_t;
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

namespace ZELResult {
constexpr TResultCode Ok = 0;
constexpr TResultCode OpenFailed = 1;
constexpr TResultCode CloseFailed = 2;
constexpr TResultCode ReadFailed = 3;
constexpr TResultCode WriteFailed = 4;
constexpr TResultCode NotReady = 5;
constexpr TResultCode ProtocolError = 6;
constexpr TResultCode Refused = 7;
constexpr TResultCode InternalError = 8;
} // namespace ZELResult

// The byte protocol spoken with the controller over one TComPort. Every
// failure of the port becomes a result code here; only an exception of
// SetReadTimeout leaves a transaction unconverted. Each link starts clean:
// OpenLink drops what arrived before it (a late answer of an earlier link,
// bytes an adapter kept). Within a link nothing is discarded: bytes beyond an
// answer are read as the start of the next one.
class TZELLink {
public:
    explicit TZELLink(TComPort& port);
    TComPort& Port();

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

    // Told the bytes done so far during image transfers; it changes neither
    // the bytes, the time-outs nor the result codes.
    void SetProgress(std::function<void(int32_t done, int32_t total)> progress);

private:
    TResultCode SendImage(const TZELImage& image);
    TResultCode ReceiveImage(TZELImage& image);
    // The controller's ACK within the handshake time-out; any other byte is 6.
    TResultCode ReceiveAck(TResultCode shortReadCode);
    // One request byte answered by a block of size bytes (status, identity).
    TResultCode RequestBlock(uint8_t request, uint8_t* block, int32_t size);

    TComPort& FPort;
    std::function<void(int32_t, int32_t)> FProgress;
};

// Identity block bytes 1..16 and 17..32, unchanged (16 characters each).
std::string IdentityTypeText(const TIdentityBlock& block);
std::string IdentitySecondText(const TIdentityBlock& block);
// Shortens a type text towards the 14 characters of the document's type field.
std::string CondenseTypeText(std::string text);
// The message of a result code.
const std::string& LinkResultText(TResultCode code);
