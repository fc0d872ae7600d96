#pragma once

#include <chrono>
#include <cstdint>
#include <string>

using TNetClock = std::chrono::steady_clock;

// Resolves host and connects to port within the deadline, trying each
// address the name has. Returns a non-blocking TCP socket with TCP_NODELAY,
// or -1 with why not in reason (German, for the line under a message). A
// resolver that hangs is left behind at the deadline.
int ConnectTcp(const std::string& host, uint16_t port, TNetClock::time_point deadline, std::string& reason);

// Waits for the events on fd until the deadline; false when it passed first.
bool WaitForSocket(int fd, short events, TNetClock::time_point deadline);
