#include "ZELLink.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int32_t HandshakeTimeoutMs = 100;
constexpr int32_t ImageTimeoutMs = 1500;
constexpr int32_t ProgressChunk = 1024;

} // namespace

TZELLink::TZELLink(TComPort& port) : FPort(port) {}

TComPort& TZELLink::Port()
{
    return FPort;
}

void TZELLink::SetProgress(std::function<void(int32_t, int32_t)> progress)
{
    FProgress = std::move(progress);
}

TResultCode TZELLink::OpenLink()
{
    try {
        FPort.Open();
        FPort.SetBaudRate(115200);
        FPort.SetByteSize(8);
        FPort.SetStopBits(0);
        FPort.SetParity(1);
        FPort.SetInQueueSize(8400);
        FPort.SetOutQueueSize(8400);
        FPort.DiscardInput();
        return ZELResult::Ok;
    } catch (const std::exception&) {
        CloseLink();
        return ZELResult::OpenFailed;
    }
}

TResultCode TZELLink::CloseLink()
{
    if (!FPort.IsOpen())
        return ZELResult::Ok;
    try {
        FPort.Close();
        return ZELResult::Ok;
    } catch (const std::exception&) {
        return ZELResult::CloseFailed;
    }
}

TResultCode TZELLink::SendBytes(const void* buffer, int32_t count)
{
    try {
        FPort.Write(buffer, count);
        return ZELResult::Ok;
    } catch (const std::exception&) {
        return ZELResult::WriteFailed;
    }
}

TResultCode TZELLink::SendCommandByte(uint8_t b)
{
    return SendBytes(&b, 1);
}

TResultCode TZELLink::ReceiveBytes(void* buffer, int32_t count, TResultCode shortReadCode)
{
    try {
        return FPort.Read(buffer, count) == count ? ZELResult::Ok : shortReadCode;
    } catch (const std::exception&) {
        return ZELResult::ReadFailed;
    }
}

TResultCode TZELLink::ReceiveByte(uint8_t& b, TResultCode shortReadCode)
{
    return ReceiveBytes(&b, 1, shortReadCode);
}

TResultCode TZELLink::WriteImage(const TZELImage& image)
{
    TResultCode result = SendCommandByte(ZELByte::WriteRequest);
    if (result != ZELResult::Ok)
        return result;
    result = ReceiveAck(ZELResult::NotReady);
    if (result != ZELResult::Ok)
        return result;
    result = SendImage(image);
    if (result != ZELResult::Ok)
        return result;
    return ReceiveAck(ZELResult::ProtocolError);
}

TResultCode TZELLink::ReceiveAck(TResultCode shortReadCode)
{
    uint8_t answer = 0;
    FPort.SetReadTimeout(HandshakeTimeoutMs);
    const TResultCode result = ReceiveByte(answer, shortReadCode);
    if (result != ZELResult::Ok)
        return result;
    return answer == ZELByte::Ack ? ZELResult::Ok : ZELResult::ProtocolError;
}

TResultCode TZELLink::ReadImage(uint16_t programNumber, TZELImage& image)
{
    const uint8_t request[3] = {ZELByte::ReadRequest, static_cast<uint8_t>(programNumber & 0xFF),
                                static_cast<uint8_t>(programNumber >> 8)};
    uint8_t answer = 0;
    TResultCode result = SendBytes(request, 3);
    if (result != ZELResult::Ok)
        return result;
    FPort.SetReadTimeout(HandshakeTimeoutMs);
    result = ReceiveByte(answer, ZELResult::NotReady);
    if (result != ZELResult::Ok)
        return result;
    if (answer == ZELByte::Nak)
        return ZELResult::Refused;
    if (answer != ZELByte::Granted)
        return ZELResult::ProtocolError;
    result = SendCommandByte(ZELByte::Ack);
    if (result != ZELResult::Ok)
        return result;
    FPort.SetReadTimeout(ImageTimeoutMs);
    return ReceiveImage(image);
}

TResultCode TZELLink::ReadStatusBlock(TStatusBlock& block)
{
    return RequestBlock(ZELByte::StatusRequest, block.data(), static_cast<int32_t>(block.size()));
}

TResultCode TZELLink::ReadIdentityBlock(TIdentityBlock& block)
{
    return RequestBlock(ZELByte::IdentityRequest, block.data(), static_cast<int32_t>(block.size()));
}

TResultCode TZELLink::RequestBlock(uint8_t request, uint8_t* block, int32_t size)
{
    const TResultCode result = SendCommandByte(request);
    if (result != ZELResult::Ok)
        return result;
    FPort.SetReadTimeout(HandshakeTimeoutMs);
    return ReceiveBytes(block, size, ZELResult::NotReady);
}

// With a progress callback the image goes out in pieces; the bytes and the
// final time-out, which starts after the last piece, stay the same.
TResultCode TZELLink::SendImage(const TZELImage& image)
{
    if (!FProgress)
        return SendBytes(image.data(), ZELImageSize);
    for (int32_t done = 0; done < ZELImageSize;) {
        const int32_t piece = std::min(ProgressChunk, ZELImageSize - done);
        const TResultCode result = SendBytes(image.data() + done, piece);
        if (result != ZELResult::Ok)
            return result;
        done += piece;
        FProgress(done, ZELImageSize);
    }
    return ZELResult::Ok;
}

// With a progress callback the image is read in pieces, each with what is left
// of the one image time-out set by the caller.
TResultCode TZELLink::ReceiveImage(TZELImage& image)
{
    if (!FProgress)
        return ReceiveBytes(image.data(), ZELImageSize, ZELResult::ProtocolError);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(FPort.ReadTimeout());
    for (int32_t done = 0; done < ZELImageSize;) {
        if (done > 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            FPort.SetReadTimeout(static_cast<int32_t>(std::max<int64_t>(0, left.count())));
        }
        const int32_t piece = std::min(ProgressChunk, ZELImageSize - done);
        const TResultCode result = ReceiveBytes(image.data() + done, piece, ZELResult::ProtocolError);
        if (result != ZELResult::Ok)
            return result;
        done += piece;
        FProgress(done, ZELImageSize);
    }
    return ZELResult::Ok;
}
