/*
 * Keeps one status request ahead of the caller by pairing each receive with the next send, with a
 * flag telling whether a request is outstanding.
 */
#include "polling/StatusPoller.h"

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
    const TResultCode result = FLink.SendStatusRequest();
    // A failed send leaves nothing outstanding, so the next Refresh sends a request first.
    FOutstanding = result == ZELResult::Ok;
    return result;
}

TResultCode TStatusPoller::Receive(TStatusBlock& block)
{
    FOutstanding = false;
    return FLink.ReceiveStatusBlock(block);
}
