#pragma once

#include "status/StatusKinds.h"
#include "tools/zelctl/Arguments.h"

#include <vector>

// --kinds LIST (ParseStatusKinds), every kind when not given; EUsage for a
// list that cannot be read.
std::vector<TStatusKind> KindsOption(const TArguments& arguments);

// Its help line, for the commands that take it.
#define KINDS_HELP \
    "  --kinds LISTE   nur diese Operandenarten, z. B. I,O,C (I Eingänge, O Ausgänge,\n" \
    "                  M Merker, F Flags, C Zähler, T Timer, K Konstanten)\n"
