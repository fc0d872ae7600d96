#pragma once

#include "document/ZELFile.h"
#include "support/PcClock.h"

#include <cstdint>
#include <string>

// The name of a backup of a controller's program:
// "<type>_<program number>_<YYYY-MM-DD_HHMMSS>_<port>.ZEL", the type being
// the condensed type text (code page 437) in UTF-8, with each character that
// a file name cannot hold on the usual systems (control characters,
// / \ : * ? " < > |) replaced by "-". Counter 2..999 adds "_002".."_999", so
// that the names of one second sort in the order they were taken.
std::string BackupFileName(const std::string& condensedTypeText, uint16_t programNumber, const TClockReading& now,
                           const std::string& port, int counter = 1);

// The port part of a backup's name: "COMn", or for a device that no COMn
// leads to (number 0) the device without "/dev/" or "\\.\", each run of
// characters that a name cannot hold made one "-".
std::string BackupPortName(int32_t number, const std::string& device);

// Saves document as a new file in folder under the first free one of the
// names BackupFileName gives for counters 1..999, and returns its path. A name
// is taken only while it is free, so backups that run at once, in threads or
// processes, never share or replace one. Any other failure raises what
// SaveToNewFile raises.
std::string SaveBackupFile(const TZELFile& document, const std::string& folder, const std::string& port,
                           const TClockReading& now);
