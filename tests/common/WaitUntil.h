#pragma once

#include <chrono>
#include <functional>
#include <thread>

// How long a test waits for something another process or the window system
// does: far beyond what a busy machine needs, so that only a real fault fails.
constexpr std::chrono::milliseconds WaitLimit {20000};

// Polls condition until it holds or limit has passed; true when it held.
// Between polls idle runs (a GUI test processes its events there), or the
// thread sleeps briefly.
inline bool WaitUntil(const std::function<bool()>& condition, const std::function<void()>& idle = {},
                      std::chrono::milliseconds limit = WaitLimit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (idle)
            idle();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}
