/*
 * Waits on a socket, or sleeps, in slices of at most LinkInterruptSlice and checks
 * LinkWaitsInterrupted between slices, so a stop ends even a long wait within one slice.
 */
#include "link/detail/SocketWait.h"

#include "link/LinkInterrupt.h"

#include <algorithm>
#include <thread>

namespace {

TNetClock::time_point SliceEnd(TNetClock::time_point deadline)
{
    return std::min(deadline, TNetClock::now() + LinkInterruptSlice);
}

} // namespace

TWaitEnd AwaitSocket(TSocket socket, TSocketEvent event, TNetClock::time_point deadline)
{
    for (;;) {
        if (LinkWaitsInterrupted())
            return TWaitEnd::Interrupted;
        const TNetClock::time_point sliceEnd = SliceEnd(deadline);
        const bool ready = WaitForSocket(socket, event, sliceEnd);
        // Checked again after the wait so that a stop wins over readiness.
        if (LinkWaitsInterrupted())
            return TWaitEnd::Interrupted;
        if (ready)
            return TWaitEnd::Ready;
        // A slice that reached the deadline was the last one, so the deadline has passed.
        if (sliceEnd >= deadline)
            return TWaitEnd::Deadline;
    }
}

bool SleepUnlessInterrupted(TNetClock::time_point deadline)
{
    while (!LinkWaitsInterrupted()) {
        if (TNetClock::now() >= deadline)
            return true;
        std::this_thread::sleep_until(SliceEnd(deadline));
    }
    return false;
}
