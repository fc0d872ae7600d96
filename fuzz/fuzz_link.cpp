// The controller's answers as one byte stream through a port in memory. The
// first byte picks the transactions of a command (and whether image transfers
// report progress); the rest is what the controller sends, queued after the
// link is opened. Each transaction must send exactly the requests the
// protocol prescribes for the answers so far, return the result code they
// call for and deliver the blocks as they came. Queued bytes are on their way
// and are not dropped before a request; bytes right behind the last answer of
// a transaction make it fail (6), and after any failure but a refusal the
// rest of the stream is read until the line is quiet.
#include "link/MemoryPort.h"
#include "link/ZELLink.h"

#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// An image and its handshakes, with room for a refusal and a status block.
constexpr std::size_t MaxInputSize = 8600;

// What the controller's bytes call for, read from a cursor over them, and the
// bytes the PC should have written meanwhile.
class TProtocolModel {
public:
    explicit TProtocolModel(const std::string& answers) : FAnswers(answers) {}

    std::vector<uint8_t> Written;

    // A block of count bytes after a request: 0, or shortCode if too few.
    TResultCode Block(std::vector<uint8_t> request, std::size_t count, TResultCode shortCode, std::string& block)
    {
        Written.insert(Written.end(), request.begin(), request.end());
        block = FAnswers.substr(FPos, count);
        FPos += block.size();
        return block.size() == count ? ZELResult::Ok : shortCode;
    }
    // One handshake byte, which must be expected (else 6), or refused (7).
    TResultCode Handshake(std::vector<uint8_t> request, uint8_t expected, TResultCode shortCode, bool refusable)
    {
        std::string answer;
        const TResultCode code = Block(std::move(request), 1, shortCode, answer);
        if (code != ZELResult::Ok)
            return Drained(code);
        const auto byte = static_cast<uint8_t>(answer[0]);
        if (refusable && byte == ZELByte::Nak)
            return ZELResult::Refused;
        return byte == expected ? ZELResult::Ok : Drained(ZELResult::ProtocolError);
    }
    // The end of a transaction's last answer received with code.
    TResultCode Last(TResultCode code)
    {
        if (code == ZELResult::Ok && FPos < FAnswers.size())
            code = ZELResult::ProtocolError;
        return code == ZELResult::Ok ? code : Drained(code);
    }

private:
    TResultCode Drained(TResultCode code)
    {
        FPos = FAnswers.size();
        return code;
    }

    std::string FAnswers;
    std::size_t FPos = 0;
};

std::string Text(const uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

class TSession {
public:
    TSession(const std::string& answers, bool progress) : FModel(answers)
    {
        FPort.SetDevicePath("memory");
        FPort.SetBackend(FBackend);
        Require(FLink.OpenLink() == ZELResult::Ok, "the memory port did not open");
        FBackend->Queue(reinterpret_cast<const uint8_t*>(answers.data()), answers.size());
        if (progress)
            FLink.SetProgress([this](int32_t done, int32_t total) {
                Require(total == ZELImageSize && done > FDone && done <= total, "progress out of order");
                FDone = done;
            });
    }
    ~TSession() { FLink.CloseLink(); }

    TResultCode Identity()
    {
        TIdentityBlock block {};
        std::string expected;
        const TResultCode code = FLink.ReadIdentityBlock(block);
        Check(code, FModel.Last(FModel.Block({ZELByte::IdentityRequest}, block.size(), ZELResult::NotReady, expected)));
        Require(code != ZELResult::Ok || Text(block.data(), block.size()) == expected, "identity block differs");
        return code;
    }

    TResultCode Status()
    {
        TStatusBlock block {};
        std::string expected;
        const TResultCode code = FLink.ReadStatusBlock(block);
        Check(code, FModel.Last(FModel.Block({ZELByte::StatusRequest}, block.size(), ZELResult::NotReady, expected)));
        Require(code != ZELResult::Ok || Text(block.data(), block.size()) == expected, "status block differs");
        return code;
    }

    TResultCode ReadImage(uint16_t number)
    {
        TZELImage image {};
        FDone = 0;
        const TResultCode code = FLink.ReadImage(number, image);
        const std::vector<uint8_t> request = {ZELByte::ReadRequest, static_cast<uint8_t>(number),
                                              static_cast<uint8_t>(number >> 8)};
        TResultCode expected = FModel.Handshake(request, ZELByte::Granted, ZELResult::NotReady, true);
        const bool granted = expected == ZELResult::Ok;
        std::string block;
        if (granted)
            expected = FModel.Last(FModel.Block({ZELByte::Ack}, image.size(), ZELResult::ProtocolError, block));
        Check(code, expected, granted);
        Require(code != ZELResult::Ok || Text(image.data(), image.size()) == block, "image differs");
        return code;
    }

    TResultCode WriteImage(const TZELImage& image)
    {
        FDone = 0;
        const TResultCode code = FLink.WriteImage(image);
        TResultCode expected = FModel.Handshake({ZELByte::WriteRequest}, ZELByte::Ack, ZELResult::NotReady, false);
        if (expected == ZELResult::Ok) {
            std::string answer;
            expected = FModel.Last(FModel.Block(std::vector<uint8_t>(image.begin(), image.end()), 1,
                                                ZELResult::ProtocolError, answer));
            if (expected == ZELResult::Ok && static_cast<uint8_t>(answer[0]) != ZELByte::Ack)
                expected = ZELResult::ProtocolError;
        }
        Check(code, expected);
        return code;
    }

private:
    // The result code and the bytes written must be the model's; the first
    // answer waits the handshake time-out, an image granted the image's.
    void Check(TResultCode code, TResultCode expected, bool granted = false)
    {
        Require(code == expected, "the result code is not the one the answers call for");
        Require(FBackend->TakeWritten() == FModel.Written, "the PC wrote other bytes than the protocol prescribes");
        FModel.Written.clear();
        const TLinkTimeouts limits;
        const std::vector<int32_t>& timeouts = FBackend->ReadTimeouts();
        const auto first = timeouts.begin() + static_cast<std::ptrdiff_t>(FReadsChecked);
        Require(first != timeouts.end() && *first == limits.HandshakeMs, "the first answer had the wrong time-out");
        Require(!granted || std::find(first, timeouts.end(), limits.ImageMs) != timeouts.end(),
                "the image had the wrong time-out");
        FReadsChecked = timeouts.size();
    }

    std::shared_ptr<TMemoryPortBackend> FBackend = std::make_shared<TMemoryPortBackend>();
    TComPort FPort;
    TZELLink FLink {FPort};
    TProtocolModel FModel;
    int32_t FDone = 0;
    std::size_t FReadsChecked = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > MaxInputSize)
        return 0;
    const uint8_t command = data[0];
    TSession session(Text(data + 1, size - 1), (command & 0x80) != 0);
    switch ((command & 0x7F) % 3) {
    case 0: // LOAD and VERIFY: identity, then the image, with two more numbers after refusals
        if (session.Identity() == ZELResult::Ok)
            for (uint16_t number : {0x1234, 0, 0xFFFF})
                if (session.ReadImage(number) != ZELResult::Refused)
                    break;
        break;
    case 1: // STATUS: identity, then status blocks while they come
        if (session.Identity() == ZELResult::Ok)
            for (int refresh = 0; refresh < 3; ++refresh)
                if (session.Status() != ZELResult::Ok)
                    break;
        break;
    default: { // DUMP and INIT ZEL-TYPE
        TZELImage image {};
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<uint8_t>(i * 7);
        session.WriteImage(image);
    }
    }
    return 0;
}
