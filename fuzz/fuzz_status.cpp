// A controller's identity and status blocks decoded against a program
// document whose input and output counts, constant formats, clock-function
// flag and weekday text come from the input too. Every row has the name, the
// state bit and the value its word gives; the text output is UTF-8 and the
// JSON output is valid JSON. A probe with arbitrary offsets, indexes and
// format numbers never reads outside the block.
//
// Input: identity block (33), status block (192), input count, output count,
// constant formats (12), clock byte (bit 7 is the flag), weekday text (16),
// then the probe: offset (word), index (word), format (byte).
#include "IdentityReport.h"
#include "StatusReport.h"

#include "FuzzSupport.h"
#include "JsonCheck.h"

#include <sstream>
#include <vector>

namespace {

constexpr std::size_t MaxInputSize = 512;

struct TStatusInput {
    TIdentityBlock Identity {};
    TStatusBlock Block {};
    uint8_t Counts[2] {};
    uint8_t Formats[12] {};
    uint8_t ClockByte = 0;
    uint8_t Weekdays[16] {};
};

// The document's image and text areas come from a new document; a document
// is loaded anew only when the counts, which no setter changes, differ.
const TZELFile& Document(const TStatusInput& input)
{
    static std::vector<uint8_t> bytes;
    static TZELFile document;
    if (bytes.empty()) {
        document.NewDocument();
        bytes.assign(document.Data(), document.Data() + document.Size());
    }
    if (document.GetInputCount() != input.Counts[0] || document.GetOutputCount() != input.Counts[1]) {
        bytes[13129] = input.Counts[0];
        bytes[13130] = input.Counts[1];
        document.LoadFromBytes(bytes);
    }
    TZELImage image {};
    document.GetImage(image);
    std::copy(std::begin(input.Formats), std::end(input.Formats), image.begin() + 6796);
    std::copy(std::begin(input.Weekdays), std::end(input.Weekdays), image.begin() + 6816);
    image[8189] = input.ClockByte;
    document.SetImage(image);
    return document;
}

uint16_t Word(const TStatusBlock& block, int32_t first)
{
    return static_cast<uint16_t>(block[first] | block[first + 1] << 8);
}

bool IsDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The word back from a value text: five digits, five digits with a point
// before the last and "s", or day name "." hour ":" minute, where the tens of
// hour and minute are one digit each and the units one or two.
void CheckValue(const std::string& text, uint16_t word, int format, const std::string& weekdays)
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

void CheckRows(TStatusKind kind, const TStatusBlock& block, const TZELFile& document)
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
        int format = kind == skCounter ? vfNumber : kind == skTimer ? vfSeconds : document.GetConstantFormat(row);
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
    TStatusInput input;
    in.Fill(input.Identity);
    in.Fill(input.Block);
    in.Fill(input.Counts);
    in.Fill(input.Formats);
    input.ClockByte = in.Byte();
    in.Fill(input.Weekdays);
    const TZELFile& document = Document(input);

    for (int kind = 0; kind < StatusKindCount; ++kind)
        CheckRows(static_cast<TStatusKind>(kind), input.Block, document);
    std::ostringstream text;
    PrintIdentity(text, input.Identity);
    PrintStatusRows(text, input.Block, document);
    Require(TJsonCheck::IsUtf8(text.str()), "the text output is not UTF-8");
    const std::string json =
        "{" + IdentityJsonMembers(input.Identity) + ", " + StatusJsonMember(input.Block, document) + "}";
    Require(TJsonCheck::IsValid(json), "the JSON output is not valid JSON");
    CheckProbe(in, input.Block, document.GetWeekdayText());
    return 0;
}
