#include "polling/StatusPoller.h"

#include <algorithm>

TStatusPoller::TStatusPoller(TZELLink& link) : FLink(link) {}

TResultCode TStatusPoller::Refresh(TStatusBlock& block)
{
    if (!FOutstanding) {
        const TResultCode result = Request();
        if (result != ZELResult::Ok)
            return result;
    }
    const TResultCode result = Receive(block);
    if (result != ZELResult::Ok)
        return result;
    return Request();
}

TResultCode TStatusPoller::Finish()
{
    if (!FOutstanding)
        return ZELResult::Ok;
    TStatusBlock dropped{};
    return Receive(dropped);
}

TResultCode TStatusPoller::Request()
{
    const uint8_t request = ZELByte::StatusRequest;
    const TResultCode result = FLink.SendRequest(&request, 1);
    FOutstanding = result == ZELResult::Ok;
    FSent = std::chrono::steady_clock::now();
    return result;
}

TResultCode TStatusPoller::Receive(TStatusBlock& block)
{
    FOutstanding = false;
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - FSent).count();
    const int64_t left = std::max<int64_t>(FLink.Timeouts().HandshakeMs - waited, 0);
    return FLink.ReceiveAnswer(block.data(), static_cast<int32_t>(block.size()), ZELResult::NotReady,
                               static_cast<int32_t>(left));
}
