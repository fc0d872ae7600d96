#pragma once

#include "Socket.h"

#include <cstdint>
#include <string>

// Resolves host and connects to port within the deadline, trying each
// address the name has. Returns a non-blocking TCP socket with TCP_NODELAY,
// or NoSocket with why not in reason (German, for the line under a message).
// A resolver that hangs is left behind at the deadline.
TSocket ConnectTcp(const std::string& host, uint16_t port, TNetClock::time_point deadline, std::string& reason);
