#pragma once

#include "status/StatusKinds.h"
#include "status/StatusRows.h"
#include "tools/zelctl/Json.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

// The operand kinds' rows of a status block, decoded as the status window
// shows them: row names, on or off, value texts, raw values and units;
// counts, constant formats, weekday text and clock flag from the document.
// Indexed by TStatusKind; the kinds not chosen have no rows.
using TStatusReportRows = std::array<std::vector<TStatusRow>, StatusKindCount>;
TStatusReportRows StatusReportRows(const TZELFile& document, const std::vector<TStatusKind>& kinds = AllStatusKinds());
void UpdateStatusReport(TStatusReportRows& rows, const std::vector<TStatusKind>& kinds, const TStatusBlock& block,
                        const TZELFile& document);
TStatusReportRows DecodeStatusReport(const TStatusBlock& block, const TZELFile& document,
                                     const std::vector<TStatusKind>& kinds = AllStatusKinds());

// The rows of the kinds as text lines, kind by kind.
void PrintStatusRows(std::ostream& out, const TStatusReportRows& rows,
                     const std::vector<TStatusKind>& kinds = AllStatusKinds());
// The same as a JSON array of {kind, rows}, each row with its name, on or
// off, value text, raw value and unit.
TJson StatusKindsJson(const TStatusReportRows& rows, const std::vector<TStatusKind>& kinds = AllStatusKinds());
// Brings such an array, made for the same rows and kinds, up to date with the
// rows' values: a poll at a time without building it anew.
void UpdateStatusKindsJson(TJson& json, const TStatusReportRows& rows,
                           const std::vector<TStatusKind>& kinds = AllStatusKinds());
