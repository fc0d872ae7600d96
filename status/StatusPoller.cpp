/*
 * Keeps at most one status request outstanding on the link: Refresh sends one only when none is
 * pending, reads its answer into the block and at once sends the next, and Finish reads and drops
 * a pending answer.
 */
#include "StatusPoller.h"

#include <algorithm>

namespace {

constexpr int64_t AnswerTimeoutMs = 100;

} // namespace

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
    const TResultCode result = FLink.SendCommandByte(ZELByte::StatusRequest);
    FOutstanding = result == ZELResult::Ok;
    FSent = std::chrono::steady_clock::now();
    return result;
}

TResultCode TStatusPoller::Receive(TStatusBlock& block)
{
    // Cleared first, so a failed read is never awaited again; the timeout is what remains of 100
    // ms since sending, e.g. 70 ms when 30 ms have passed, and 0 after that.
    FOutstanding = false;
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - FSent).count();
    FLink.Port().SetReadTimeout(static_cast<int32_t>(std::max<int64_t>(AnswerTimeoutMs - waited, 0)));
    return FLink.ReceiveBytes(block.data(), static_cast<int32_t>(block.size()), ZELResult::NotReady);
}
