/*
 * Builds the rows of a status column for one operand kind and refreshes them from a status block.
 * StatusRowNames makes names from row groups and gives counters, timers and constants a value text
 * and unit; UpdateStatusRows then sets state, icon, raw word and value text, using each row's
 * position as its index into the block and into the document's formats.
 */
#include "status/StatusRows.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

// Name prefix, row count and number width of the kinds with one row group.
struct TRowGroup {
    const char* Prefix;
    int32_t Count;
    int Width;
};

// Constants yield K01..K16, KC01..KC16 and KT01..KT16 in that order, one list of 48 rows indexed
// 0..47.
std::vector<TRowGroup> RowGroups(TStatusKind kind, const TZELFile& document)
{
    switch (kind) {
    case skInput:
        return {{"I", document.GetInputCount(), 2}};
    case skOutput:
        return {{"O", document.GetOutputCount(), 2}};
    case skMarker:
        return {{"M", 128, 3}};
    case skFlag:
        return {{"F", 32, 2}};
    case skCounter:
        return {{"C", 16, 2}};
    case skTimer:
        return {{"T", 16, 2}};
    case skConstant:
        return {{"K", 16, 2}, {"KC", 16, 2}, {"KT", 16, 2}};
    }
    return {};
}

void UpdateState(TStatusRow& row, TStatusKind kind, const TStatusBlock& block, int32_t index)
{
    row.On = StatusBitSet(block, StatusStateOffset(kind), index);
    row.ImageIndex = StatusImageIndex(kind, row.On);
    row.Raw = row.On ? 1 : 0;
}

// The format of a row's value word: T16 may hold the clock, constants have
// a format each.
int ValueFormat(TStatusKind kind, int32_t index, const TZELFile& document)
{
    switch (kind) {
    case skTimer:
        // Only the sixteenth timer, index 15, shows weekday and time, and only while the
        // document's clock flag is set.
        return index == 15 && document.GetClockFunctionFlag() ? vfWeekdayTime : vfSeconds;
    case skConstant:
        return document.GetConstantFormat(index);
    default:
        return vfNumber;
    }
}

const char* FormatUnit(int format)
{
    static const char* const units[] = {StatusUnitNumber, StatusUnitTenths, StatusUnitWeekdayTime};
    // A format outside 0..vfWeekdayTime falls back to the number unit instead of reading past the
    // table.
    return format >= 0 && format <= vfWeekdayTime ? units[format] : StatusUnitNumber;
}

} // namespace

const char* const StatusUnitBit = "bit";
const char* const StatusUnitNumber = "number";
const char* const StatusUnitTenths = "tenths";
const char* const StatusUnitWeekdayTime = "weekday_time";

std::vector<TStatusRow> StatusRowNames(TStatusKind kind, const TZELFile& document)
{
    const bool hasValue = kind == skCounter || kind == skTimer || kind == skConstant;
    const std::vector<TRowGroup> groups = RowGroups(kind, document);
    std::vector<TStatusRow> rows;
    // Negative counts add nothing, so the reservation never wraps around.
    rows.reserve(std::accumulate(groups.begin(), groups.end(), std::size_t {0},
                                 [](std::size_t sum, const TRowGroup& group) {
                                     return sum + static_cast<std::size_t>(std::max(group.Count, 0));
                                 }));
    for (const TRowGroup& group : groups)
        for (int32_t n = 1; n <= group.Count; ++n) {
            TStatusRow& row = rows.emplace_back();
            char name[16];
            // The width pads the number with zeros, e.g. prefix "M", width 3 and n 7 give "M007".
            std::snprintf(name, sizeof name, "%s%0*d", group.Prefix, group.Width, static_cast<int>(n));
            row.Name = name;
            row.HasValue = hasValue;
            if (hasValue)
                row.Value = StatusInitialValueText;
            row.ImageIndex = kind == skConstant ? StatusConstantImageIndex : StatusNoImage;
            if (hasValue)
                row.Unit = FormatUnit(ValueFormat(kind, static_cast<int32_t>(rows.size() - 1), document));
        }
    return rows;
}

void UpdateStatusRows(std::vector<TStatusRow>& rows, TStatusKind kind, const TStatusBlock& block,
                      const TZELFile& document)
{
    const bool clock = kind == skTimer && document.GetClockFunctionFlag();
    // The document's weekday text is fetched only for the two cases whose formats may show a
    // weekday.
    const std::string weekdays = clock || kind == skConstant ? document.GetWeekdayText() : std::string();
    const int32_t valueOffset = StatusValueOffset(kind);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        TStatusRow& row = rows[i];
        // Constants have no state bit, so they keep the icon set at creation.
        if (kind != skConstant)
            UpdateState(row, kind, block, index);
        // A negative offset means the kind has no value word, and the row keeps Raw as its 0 or 1
        // state.
        if (valueOffset >= 0) {
            row.Raw = StatusValueWord(block, valueOffset, index);
            row.Value = FormatStatusValue(block, weekdays, valueOffset, index, ValueFormat(kind, index, document));
        }
    }
}
