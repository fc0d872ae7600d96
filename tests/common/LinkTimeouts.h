#pragma once

#include "link/ZELLink.h"

// Time-outs for tests that are not about a time-out: ten times the
// protocol's and more, so that a thread starved on a busy machine still
// answers within them. Tests about a time-out set their own and keep the
// simulator's answer far from it on either side.
inline TLinkTimeouts GenerousTimeouts()
{
    TLinkTimeouts timeouts;
    timeouts.HandshakeMs = 1000;
    timeouts.ImageMs = 5000;
    return timeouts;
}

// For an image that stops short: generous for every handshake, the
// protocol's for the image, which stays short however long the wait.
inline TLinkTimeouts ShortImageTimeouts()
{
    TLinkTimeouts timeouts = GenerousTimeouts();
    timeouts.ImageMs = TLinkTimeouts {}.ImageMs;
    return timeouts;
}
