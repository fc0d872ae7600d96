/*
 * Runs the controller's byte protocol over one TComPort. Each transaction drops stale input, sends
 * a request, reads handshake bytes and then a last answer. It converts exceptions from opening,
 * closing, reading, writing and discarding into result codes, but SetReadTimeout calls are outside
 * any try. The last answer is checked for trailing bytes, and most failures drain the line until
 * it is quiet. SendStatusRequest must come before ReceiveStatusBlock, which counts its time-out
 * from the time stored there.
 */
#include "link/ZELLink.h"

#include <algorithm>
#include <chrono>

namespace {

// The piece size of image transfers when a progress callback is set; the callback runs once per
// piece, and the last piece may be shorter.
constexpr int32_t ProgressChunk = 1024;

} // namespace

TZELLink::TZELLink(TComPort& port) : FPort(port) {}

TComPort& TZELLink::Port()
{
    return FPort;
}

void TZELLink::SetTimeouts(const TLinkTimeouts& timeouts)
{
    FTimeouts = timeouts;
}

const TLinkTimeouts& TZELLink::Timeouts() const
{
    return FTimeouts;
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
        FPort.SetStopBits(TStopBits::One);
        FPort.SetParity(TParity::Odd);
        FPort.SetInQueueSize(8400);
        FPort.SetOutQueueSize(8400);
        return ZELResult::Ok;
    } catch (const std::exception&) {
        // Closes a half-opened port so that a failed open leaves nothing held; the result of
        // CloseLink is ignored in favour of OpenFailed.
        CloseLink();
        return ZELResult::OpenFailed;
    }
}

TResultCode TZELLink::CloseLink()
{
    // Closing a port that is not open counts as success, so the cleanup after a failed Open still
    // reports Ok.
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
        // The caller chooses what a short read (a time-out before count bytes) means, for example
        // NotReady for a silent controller or ProtocolError mid-image.
        return FPort.Read(buffer, count) == count ? ZELResult::Ok : shortReadCode;
    } catch (const std::exception&) {
        return ZELResult::ReadFailed;
    }
}

TResultCode TZELLink::ReceiveByte(uint8_t& b, TResultCode shortReadCode)
{
    return ReceiveBytes(&b, 1, shortReadCode);
}

TResultCode TZELLink::SendRequest(const void* buffer, int32_t count)
{
    try {
        // A failed discard is reported as WriteFailed because the request was never sent.
        FPort.DiscardInput();
    } catch (const std::exception&) {
        return ZELResult::WriteFailed;
    }
    return SendBytes(buffer, count);
}

TResultCode TZELLink::ReceiveAnswer(void* buffer, int32_t count, TResultCode shortReadCode, int32_t timeoutMs)
{
    FPort.SetReadTimeout(timeoutMs);
    return EndAnswer(ReceiveBytes(buffer, count, shortReadCode));
}

TResultCode TZELLink::EndAnswer(TResultCode result)
{
    // Only a complete answer is checked for trailing bytes; ReadFailed skips the drain because the
    // port itself failed.
    if (result == ZELResult::Ok)
        result = CheckNothingFollows();
    if (result == ZELResult::Ok || result == ZELResult::ReadFailed)
        return result;
    return Failed(result);
}

TResultCode TZELLink::CheckNothingFollows()
{
    uint8_t extra = 0;
    FPort.SetReadTimeout(FTimeouts.TrailMs);
    try {
        // Zero bytes within TrailMs means the answer ended cleanly; any extra byte means the
        // answer is out of step with its request.
        return FPort.Read(&extra, 1) == 0 ? ZELResult::Ok : ZELResult::ProtocolError;
    } catch (const std::exception&) {
        return ZELResult::ReadFailed;
    }
}

TResultCode TZELLink::Failed(TResultCode result)
{
    AwaitQuiet();
    return result;
}

// The transaction has failed already: a port that breaks meanwhile ends the
// wait and shows at the next transaction.
void TZELLink::AwaitQuiet()
{
    // The drain stops when a read gets nothing within QuietGapMs or the limit passes; bytes every
    // 10 ms with a 20 ms gap run the full 2000 ms.
    const TClock::time_point end = TClock::now() + std::chrono::milliseconds(FTimeouts.QuietLimitMs);
    uint8_t drained[256];
    try {
        FPort.SetReadTimeout(FTimeouts.QuietGapMs);
        while (FPort.Read(drained, static_cast<int32_t>(sizeof drained)) > 0 && TClock::now() < end) {
        }
    } catch (const std::exception&) {
    }
}

TResultCode TZELLink::WriteImage(const TZELImage& image)
{
    const uint8_t request = ZELByte::WriteRequest;
    TResultCode result = SendRequest(&request, 1);
    if (result == ZELResult::Ok)
        result = ReceiveHandshake(ZELByte::Ack, ZELResult::NotReady);
    if (result == ZELResult::Ok)
        result = SendImage(image);
    if (result != ZELResult::Ok)
        return result;
    uint8_t answer = 0;
    // The HandshakeMs for the final acknowledgement starts only after the whole image has been
    // written, since Write returns once the bytes have left.
    result = ReceiveAnswer(&answer, 1, ZELResult::ProtocolError, FTimeouts.HandshakeMs);
    if (result != ZELResult::Ok)
        return result;
    return answer == ZELByte::Ack ? ZELResult::Ok : Failed(ZELResult::ProtocolError);
}

TResultCode TZELLink::ReceiveHandshake(uint8_t expected, TResultCode shortReadCode, bool refusable)
{
    uint8_t answer = 0;
    FPort.SetReadTimeout(FTimeouts.HandshakeMs);
    const TResultCode result = ReceiveByte(answer, shortReadCode);
    // A port failure returns at once, without draining.
    if (result == ZELResult::ReadFailed)
        return result;
    if (result != ZELResult::Ok)
        return Failed(result);
    // A NAK is a refusal and is returned without draining; only ReadImage allows it.
    if (refusable && answer == ZELByte::Nak)
        return ZELResult::Refused;
    return answer == expected ? ZELResult::Ok : Failed(ZELResult::ProtocolError);
}

TResultCode TZELLink::ReadImage(uint16_t programNumber, TZELImage& image)
{
    // The program number goes low byte first, so 0x0102 is sent as 05 02 01.
    const uint8_t request[3] = {ZELByte::ReadRequest, static_cast<uint8_t>(programNumber & 0xFF),
                                static_cast<uint8_t>(programNumber >> 8)};
    TResultCode result = SendRequest(request, 3);
    if (result == ZELResult::Ok)
        result = ReceiveHandshake(ZELByte::Granted, ZELResult::NotReady, true);
    // The client acknowledges the grant before the controller sends the image.
    if (result == ZELResult::Ok)
        result = SendCommandByte(ZELByte::Ack);
    if (result != ZELResult::Ok)
        return result;
    // ReceiveImage reads this time-out back to build its deadline, so it must be set first.
    FPort.SetReadTimeout(FTimeouts.ImageMs);
    return EndAnswer(ReceiveImage(image));
}

TResultCode TZELLink::ReadStatusBlock(TStatusBlock& block)
{
    return RequestBlock(ZELByte::StatusRequest, block.data(), static_cast<int32_t>(block.size()));
}

TResultCode TZELLink::ReadIdentityBlock(TIdentityBlock& block)
{
    return RequestBlock(ZELByte::IdentityRequest, block.data(), static_cast<int32_t>(block.size()));
}

TResultCode TZELLink::SendStatusRequest()
{
    const uint8_t request = ZELByte::StatusRequest;
    const TResultCode result = SendRequest(&request, 1);
    // The time is taken after sending, even when sending failed.
    FStatusRequestSent = TClock::now();
    return result;
}

TResultCode TZELLink::ReceiveStatusBlock(TStatusBlock& block)
{
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - FStatusRequestSent);
    // With a HandshakeMs of 100, 30 ms already waited leaves 70; 150 ms leaves 0, so only bytes
    // already there count.
    const int64_t left = std::max<int64_t>(FTimeouts.HandshakeMs - waited.count(), 0);
    return ReceiveAnswer(block.data(), static_cast<int32_t>(block.size()), ZELResult::NotReady,
                         static_cast<int32_t>(left));
}

TResultCode TZELLink::RequestBlock(uint8_t request, uint8_t* block, int32_t size)
{
    const TResultCode result = SendRequest(&request, 1);
    if (result != ZELResult::Ok)
        return result;
    return ReceiveAnswer(block, size, ZELResult::NotReady, FTimeouts.HandshakeMs);
}

// With a progress callback the image goes out in pieces; the bytes and the
// final time-out, which starts after the last piece, stay the same.
TResultCode TZELLink::SendImage(const TZELImage& image)
{
    if (!FProgress)
        return SendBytes(image.data(), ZELImageSize);
    // Each piece is written in full before progress is reported, so done is always the number of
    // bytes written.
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
    // The first piece uses the caller's time-out in full; later pieces get what is left of it. For
    // example, 1500 ms with 600 used leaves 900.
    const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(FPort.ReadTimeout());
    for (int32_t done = 0; done < ZELImageSize;) {
        if (done > 0) {
            // Rounding up keeps a remainder under one millisecond from becoming 0.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now());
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
