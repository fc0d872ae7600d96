#pragma once

#include "tools/zelctl/Arguments.h"

#include <cstdint>
#include <optional>

// --number N, 0..65535; EUsage for anything else.
std::optional<uint16_t> ProgramNumberOption(const TArguments& arguments);
