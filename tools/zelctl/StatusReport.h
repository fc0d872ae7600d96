#pragma once

#include "StatusDecode.h"

#include <ostream>
#include <string>

// Every operand kind of a status block, decoded as the status window shows
// it: row names, on or off, value texts; counts, constant formats, weekday
// text and clock flag from the document.
void PrintStatusRows(std::ostream& out, const TStatusBlock& block, const TZELFile& document);
// The same as the JSON member "kinds" (an array of {kind, rows}), without braces.
std::string StatusJsonMember(const TStatusBlock& block, const TZELFile& document);
