#pragma once

#include "link/detail/Socket.h"

// The waits of the network ports, in slices that look at the stop of
// LinkInterrupt.h between them.
enum class TWaitEnd { Ready, Deadline, Interrupted };

// WaitForSocket until the deadline or a stop. An interrupted wait ends at
// once, also when the socket is ready.
TWaitEnd AwaitSocket(TSocket socket, TSocketEvent event, TNetClock::time_point deadline);
// Sleeps until the deadline; false when a stop came first.
bool SleepUnlessInterrupted(TNetClock::time_point deadline);
