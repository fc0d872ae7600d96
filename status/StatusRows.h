#pragma once

#include "document/ZELFile.h"
#include "status/StatusDecode.h"

#include <string>
#include <vector>

// Units of raw values: an on/off state, a plain number, tenths of a second,
// and the clock word (day, hour and minute in bit fields).
extern const char* const StatusUnitBit;
extern const char* const StatusUnitNumber;
extern const char* const StatusUnitTenths;
extern const char* const StatusUnitWeekdayTime;

// The rows of a status column, as the status window and zelctl show them.
struct TStatusRow {
    std::string Name;
    bool On = false;
    bool HasValue = false;
    std::string Value;
    int ImageIndex = StatusNoImage;
    // The value as the block holds it: 0 or 1 for inputs, outputs, markers
    // and flags, the word for counters, timers and constants; and what one
    // step of it is (StatusUnit*).
    uint16_t Raw = 0;
    const char* Unit = StatusUnitBit;
};

// The rows of a kind as they are created: names, "WW.00:00" for rows with a
// value, the constant icon for constants (other icons come with the first
// update). Input and output counts come from the document.
std::vector<TStatusRow> StatusRowNames(TStatusKind kind, const TZELFile& document);
// Sets state, icon, raw value and value text of every row from the status block; names
// stay. Constant rows keep their icon.
void UpdateStatusRows(std::vector<TStatusRow>& rows, TStatusKind kind, const TStatusBlock& block,
                      const TZELFile& document);
