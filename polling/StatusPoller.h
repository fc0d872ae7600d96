#pragma once

#include "link/ZELLink.h"

// The status requests of an open status window, one ahead: Refresh takes the
// answer to the request sent before and at once sends the next one, so the
// controller answers while the caller shows the block. At most one request is
// outstanding. Bytes, result codes and the keeping in step are those of
// ReadStatusBlock, and the link's handshake time-out counts from the request;
// when the caller looks later, the bytes that have arrived by then count.
class TStatusPoller {
public:
    explicit TStatusPoller(TZELLink& link);

    // The next status block into block (a failure may leave it partly
    // written); after a failure no request is outstanding.
    TResultCode Refresh(TStatusBlock& block);
    // Takes the answer of an outstanding request, so that the controller is
    // idle when the link closes; the block is dropped.
    TResultCode Finish();

private:
    TResultCode Request();
    TResultCode Receive(TStatusBlock& block);

    TZELLink& FLink;
    bool FOutstanding = false;
};
