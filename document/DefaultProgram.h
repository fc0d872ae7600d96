#pragma once

#include "document/Settings.h"
#include "document/ZELFile.h"
#include "support/PcClock.h"

#include <cstdint>
#include <string>

// A copy of templ with number written at character position (counting from 1):
// two digits at position and position + 1, or one digit (number mod 10) at
// position. A shorter template is first extended with blanks so the digits
// always land there; characters behind the digits stay.
std::string NumberedText(const std::string& templ, int position, int number, bool twoDigits);

// Replaces the document's whole content with a default program built from the
// settings, the serial port number and today's date, and renews the checksum.
// A settings line too long for its field raises EZELFileTextTooLong from that
// field's setter: the fields before it are filled, the checksum is not renewed.
void BuildDefaultProgram(TZELFile& document, const TSettingsList& settings, int32_t portNumber,
                         const TClockReading& today);

// Writes the clock stamp (control byte 0x80, BCD time and date, weekday) into
// the image's bytes 8184..8191, keeping bit 7 of 8185 and 8189, and renews the
// checksum.
void StampClock(TZELFile& document, const TClockReading& now);
