#pragma once

#include "ImageMap.h"

#include <ostream>

// One line per region in region order, "<region name>: identisch" or
// "<region name>: verschieden", as VERIFY's result list reads. Returns true
// when any region differs.
bool PrintRegionLines(std::ostream& out, const TRegionFlags& differs);
