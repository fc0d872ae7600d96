#pragma once

#include "link/detail/Socket.h"

#include <cstdint>
#include <string>
#include <vector>

// Resolves host and connects to port within the deadline, trying each
// address the name has. Returns a non-blocking TCP socket with TCP_NODELAY,
// or NoSocket with why not in reason (German, for the line under a message).
// A resolver that hangs is left behind at the deadline; a stop of the link
// waits (LinkInterrupt.h) ends the attempt as well.
TSocket ConnectTcp(const std::string& host, uint16_t port, TNetClock::time_point deadline, std::string& reason);

// Looks up a name that is no numeric address: "" and the addresses, or the
// resolver's text for why not. Numeric addresses never come here, nor names
// under "invalid" (RFC 6761: answered as unknown without asking anyone).
using TNameResolver = std::string (*)(const std::string& host, uint16_t port, std::vector<TSocketAddress>& addresses);
// Puts another resolver in place of the system's (nullptr puts it back), so
// that tests look names up without leaving the machine.
void SetNameResolver(TNameResolver resolver);
