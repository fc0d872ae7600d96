#pragma once

#include "link/ZELLink.h"

#include <string>

// Controller state 0..6 from the identity block's state byte (byte 0): 0 for
// no special state, 1..5 for the lowest set bit among bits 0..4, 6 when only
// bits 5..7 are set.
int ControllerStateOf(const TIdentityBlock& identity);
// The message of a controller state; the internal error text for other numbers.
const std::string& ControllerStateText(int state);
