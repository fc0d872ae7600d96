#pragma once

#include "PcClock.h"

#include <cstdint>
#include <string>

// The name of a backup of a controller's program:
// "<type>_<program number>_<YYYY-MM-DD_HHMMSS>.ZEL", the type being the
// condensed type text (code page 437) in UTF-8, with each character that a
// file name cannot hold on the usual systems (control characters,
// / \ : * ? " < > |) replaced by "-".
std::string BackupFileName(const std::string& condensedTypeText, uint16_t programNumber, const TClockReading& now);
