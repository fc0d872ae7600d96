#pragma once

#include <chrono>

// A stop of the whole program (SIGINT, SIGTERM, Ctrl+C) ends the waits of the
// network ports: every such wait looks at this flag at least once a slice
// and then fails as a broken connection would, so that the transaction in
// flight ends with its result code. The flag stays set until resumed: every
// later wait fails at once.

// Async-signal-safe: a signal or console handler may call it.
void InterruptLinkWaits() noexcept;
bool LinkWaitsInterrupted() noexcept;
// Lets waits run again, for a front end that goes on after a stop.
void ResumeLinkWaits() noexcept;

// The longest a wait runs without looking at the flag.
constexpr std::chrono::milliseconds LinkInterruptSlice {20};
