#pragma once

#include "StatusRows.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

// Every operand kind's rows of a status block, decoded as the status window
// shows them: row names, on or off, value texts; counts, constant formats,
// weekday text and clock flag from the document. Indexed by TStatusKind.
using TStatusReportRows = std::array<std::vector<TStatusRow>, StatusKindCount>;
TStatusReportRows DecodeStatusReport(const TStatusBlock& block, const TZELFile& document);

// The rows as text lines, kind by kind.
void PrintStatusRows(std::ostream& out, const TStatusReportRows& rows);
void PrintStatusRows(std::ostream& out, const TStatusBlock& block, const TZELFile& document);
// The same as the JSON member "kinds" (an array of {kind, rows}), without braces.
std::string StatusJsonMember(const TStatusReportRows& rows);
std::string StatusJsonMember(const TStatusBlock& block, const TZELFile& document);
