// A controller's status block decoded against a program document whose input
// and output counts, constant formats, clock-function flag and weekday text
// come from the input too (StatusInput.h). Every row of every kind has the
// state bit and the value its word gives. A probe with arbitrary offsets,
// indexes and format numbers never reads outside the block.
//
// Input: as StatusInput.h, then the probe: offset (word), index (word),
// format (byte).
#include "status/StatusRows.h"

#include "fuzz/StatusInput.h"

#include <string>
#include <vector>

namespace {

constexpr std::size_t MaxInputSize = 256;

ZEL_FUZZ_ORACLE uint16_t Word(const TStatusBlock& block, int32_t first)
{
    return static_cast<uint16_t>(block[first] | block[first + 1] << 8);
}

ZEL_FUZZ_ORACLE bool IsDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The word back from a value text: five digits, five digits with a point
// before the last and "s", or day name "." hour ":" minute, where the tens of
// hour and minute are one digit each and the units one or two.
ZEL_FUZZ_ORACLE void CheckValue(const std::string& text, uint16_t word, int format, const std::string& weekdays)
{
    if (format == vfNumber) {
        Require(text.size() == 5 && IsDigits(text) && std::stoi(text) == word, "a number text is not its word");
    } else if (format == vfSeconds) {
        Require(text.size() == 7 && text[4] == '.' && text[6] == 's', "a seconds text is misshapen");
        const std::string digits = text.substr(0, 4) + text[5];
        Require(IsDigits(digits) && std::stoi(digits) == word, "a seconds text is not its word");
    } else {
        const std::size_t colon = text.rfind(':');
        const std::size_t point = text.rfind('.', colon);
        Require(colon != std::string::npos && point != std::string::npos && colon > point + 2 &&
                    colon + 2 < text.size(),
                "a clock text is misshapen");
        const std::string hourUnits = text.substr(point + 2, colon - point - 2);
        const std::string minuteUnits = text.substr(colon + 2);
        Require(IsDigits(hourUnits) && IsDigits(minuteUnits), "clock digits are not digits");
        const int value = (text[point + 1] - '0') << 11 | std::stoi(hourUnits) << 7 | (text[colon + 1] - '0') << 4 |
                          std::stoi(minuteUnits);
        const std::size_t day = word >> 13;
        const std::string name = 2 * day < weekdays.size() ? weekdays.substr(2 * day, 2) : std::string();
        Require(value == (word & 0x1FFF) && text.substr(0, point) == name, "a clock text is not its word");
    }
}

ZEL_FUZZ_ORACLE void CheckRows(TStatusKind kind, const TStatusBlock& block, const TZELFile& document)
{
    static const int32_t counts[] = {0, 0, 128, 32, 16, 16, 48};
    static const int32_t bitOffsets[] = {0, 4, 8, 24, 28, 30};
    std::vector<TStatusRow> rows = StatusRowNames(kind, document);
    UpdateStatusRows(rows, kind, block, document);
    const int32_t expected =
        kind == skInput ? document.GetInputCount() : kind == skOutput ? document.GetOutputCount() : counts[kind];
    Require(static_cast<int32_t>(rows.size()) == expected, "a kind has the wrong number of rows");
    for (int32_t row = 0; row < expected; ++row) {
        const TStatusRow& r = rows[static_cast<std::size_t>(row)];
        if (kind != skConstant) {
            const int32_t byte = bitOffsets[kind] + row / 8;
            Require(r.On == (byte < 192 && (block[byte] >> row % 8 & 1)), "a row's state is not its bit");
        }
        Require(r.HasValue == (kind >= skCounter), "a row has a value it should not or lacks one");
        if (!r.HasValue)
            continue;
        const int32_t first = (kind == skCounter ? 32 : kind == skTimer ? 64 : 96) + 2 * row;
        int format = kind == skCounter ? int {vfNumber}
                     : kind == skTimer ? int {vfSeconds}
                                       : int {document.GetConstantFormat(row)};
        if (kind == skTimer && row == 15 && document.GetClockFunctionFlag())
            format = vfWeekdayTime;
        CheckValue(r.Value, Word(block, first), format, document.GetWeekdayText());
    }
}

void CheckProbe(TFuzzInput& in, const TStatusBlock& block, const std::string& weekdays)
{
    const auto offset = static_cast<int16_t>(in.Word());
    const auto index = static_cast<int16_t>(in.Word());
    const int format = static_cast<int8_t>(in.Byte());
    const bool inBlock = offset + 2 * index >= 0 && offset + 2 * index < 191;
    const std::string value = FormatStatusValue(block, weekdays, offset, index, format);
    Require(value.empty() == (!inBlock || format < 0 || format > 2), "a probe's value is empty or not");
    const bool bit = StatusBitSet(block, offset, index);
    Require(!bit || (offset >= 0 && index >= 0 && offset + index / 8 < 192), "a bit outside the block is set");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MaxInputSize)
        return 0;
    TFuzzInput in(data, size);
    const TStatusInput input(in);
    const TZELFile& document = input.Document();
    for (int kind = 0; kind < StatusKindCount; ++kind)
        CheckRows(static_cast<TStatusKind>(kind), input.Block, document);
    CheckProbe(in, input.Block, document.GetWeekdayText());
    return 0;
}
