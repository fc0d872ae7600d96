#include "link/LinkInterrupt.h"

#include <atomic>

namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<bool> Interrupted {false};
static_assert(std::atomic<bool>::is_always_lock_free);

} // namespace

void InterruptLinkWaits() noexcept
{
    Interrupted.store(true, std::memory_order_relaxed);
}

bool LinkWaitsInterrupted() noexcept
{
    return Interrupted.load(std::memory_order_relaxed);
}

void ResumeLinkWaits() noexcept
{
    Interrupted.store(false, std::memory_order_relaxed);
}
