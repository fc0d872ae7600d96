#include "document/DefaultProgram.h"

#include "support/Utils.h"

#include <array>

namespace {

// "ZEL-??/N?,V9.5", split so that "??/" is not read as a trigraph.
constexpr const char* DefaultTypeText = "ZEL-?" "?/N?,V9.5";
constexpr int LcdTextCountF = 32;
constexpr int LcdTextCountK = 16;

// Settings lines the builder reads outside the operand texts.
enum TSettingsLine {
    TitleLine = 1,
    WeekdayLine = 33,
    LcdTextFLine = 34,
    LcdTextKLine = 35,
    LcdTextKCLine = 36,
    LcdTextKTLine = 37,
    NormalDisplayLine = 38,
    ModeLine = 48,
    FirstModemLine = 49,
};

// One run of operand texts. A numbered run takes the next settings line (or
// keeps the current one) and writes First..Last into it; a copied run writes
// the next Last lines unchanged.
enum class TRunKind { NextLine, SameLine, CopyLines };
struct TOperandRun {
    TRunKind Kind;
    int Position;
    bool TwoDigits;
    int First;
    int Last;
};

constexpr std::array<TOperandRun, 16> OperandRuns = {{
    {TRunKind::NextLine, 15, true, 1, 32},  // inputs I01..I32
    {TRunKind::NextLine, 15, true, 1, 32},  // outputs O01..O32
    {TRunKind::NextLine, 15, true, 1, 70},  // markers M001..M070
    {TRunKind::CopyLines, 0, false, 1, 6},  // special functions
    {TRunKind::NextLine, 16, false, 1, 2},  // counting / alarm inputs
    {TRunKind::NextLine, 15, true, 11, 12}, // function keys 11, 12
    {TRunKind::SameLine, 16, false, 1, 9},  // function keys 1..9
    {TRunKind::SameLine, 15, true, 10, 10}, // function key 10
    {TRunKind::NextLine, 14, true, 1, 32},  // LED displays
    {TRunKind::CopyLines, 0, false, 1, 6},  // special outputs
    {TRunKind::NextLine, 15, true, 1, 32},  // text markers
    {TRunKind::NextLine, 15, true, 1, 16},  // counters
    {TRunKind::NextLine, 15, true, 1, 16},  // timers
    {TRunKind::NextLine, 15, true, 1, 16},  // constants K
    {TRunKind::NextLine, 15, true, 1, 16},  // constants KC
    {TRunKind::NextLine, 15, true, 1, 16},  // constants KT
}};

// Fills a field from settings line `line`; a line too long for the field is
// reported with its number and the field's name.
template <typename Fill>
void FromLine(int line, const char* field, Fill fill)
{
    try {
        fill();
    } catch (const EZELFileTextTooLong&) {
        throw EZELFileTextTooLong(SettingsLineTooLongText(line, field));
    }
}

// The editable LCD texts of constants: the number at 8, then the code byte
// that tells the controller which constant it edits.
std::string ConstantLcdText(const std::string& templ, int n, uint8_t code, int codePosition, char after)
{
    std::string text = NumberedText(templ, 8, n, true);
    PadRight(text, ' ', static_cast<std::size_t>(codePosition + 1));
    text[static_cast<std::size_t>(codePosition - 1)] = static_cast<char>(code);
    text[static_cast<std::size_t>(codePosition)] = after;
    return text;
}

// Rule A for K and KC, rule B for KT; code runs on from group to group.
void FillLcdTexts(TZELFile& document, const TSettingsList& settings)
{
    FromLine(LcdTextFLine, "LCD-Text (F01-F32)", [&] {
        for (int n = 1; n <= LcdTextCountF; ++n)
            document.SetLcdTextF(n - 1, NumberedText(SettingsLine(settings, LcdTextFLine), 14, n, true));
    });
    uint8_t code = 0xA0;
    FromLine(LcdTextKLine, "LCD-Text (K01-K16)", [&] {
        for (int n = 1; n <= LcdTextCountK; ++n)
            document.SetLcdTextK(n - 1, ConstantLcdText(SettingsLine(settings, LcdTextKLine), n, code++, 12, '\0'));
    });
    FromLine(LcdTextKCLine, "LCD-Text (KC01-KC16)", [&] {
        for (int n = 1; n <= LcdTextCountK; ++n)
            document.SetLcdTextKC(n - 1, ConstantLcdText(SettingsLine(settings, LcdTextKCLine), n, code++, 12, '\0'));
    });
    FromLine(LcdTextKTLine, "LCD-Text (KT01-KT16)", [&] {
        for (int n = 1; n <= LcdTextCountK; ++n)
            document.SetLcdTextKT(n - 1, ConstantLcdText(SettingsLine(settings, LcdTextKTLine), n, code++, 11, ' '));
    });
}

void FillProgramDate(TZELFile& document, const TClockReading& today)
{
    document.SetDateDay(static_cast<uint8_t>(today.Day));
    document.SetDateMonth(static_cast<uint8_t>(today.Month));
    document.SetDateYear(static_cast<uint8_t>(today.Year % 100));
}

// Writes one run at index on; line is the last settings line taken.
void WriteOperandRun(TZELFile& document, const TSettingsList& settings, const TOperandRun& run, int& line,
                     int32_t& index)
{
    if (run.Kind == TRunKind::CopyLines) {
        for (int k = run.First; k <= run.Last; ++k) {
            ++line;
            FromLine(line, "Operandentext",
                     [&] { document.SetOperandText(index++, SettingsLine(settings, line)); });
        }
        return;
    }
    if (run.Kind == TRunKind::NextLine)
        ++line;
    const std::string& templ = SettingsLine(settings, line);
    FromLine(line, "Operandentext", [&] {
        for (int number = run.First; number <= run.Last; ++number)
            document.SetOperandText(index++, NumberedText(templ, run.Position, number, run.TwoDigits));
    });
}

void FillOperandTexts(TZELFile& document, const TSettingsList& settings)
{
    int line = TitleLine;
    int32_t index = 0;
    for (const TOperandRun& run : OperandRuns)
        WriteOperandRun(document, settings, run, line, index);
}

void FillLineGroups(TZELFile& document, const TSettingsList& settings, int32_t portNumber)
{
    // The port character is the byte 0x30 + port number, wrapped like a byte.
    document.SetPortChar(static_cast<uint8_t>(0x30U + static_cast<uint32_t>(portNumber)));
    const std::string& mode = SettingsLine(settings, ModeLine);
    document.SetModeChar(static_cast<uint8_t>(mode.empty() ? 'O' : mode[0]));
    for (int i = 0; i < 3; ++i)
        FromLine(FirstModemLine + i, "Modemzeile",
                 [&] { document.SetModemLine(i, SettingsLine(settings, FirstModemLine + i)); });
}

} // namespace

std::string NumberedText(const std::string& templ, int position, int number, bool twoDigits)
{
    std::string text = templ;
    const auto at = static_cast<std::size_t>(position - 1);
    if (twoDigits) {
        PadRight(text, ' ', at + 2);
        text[at] = static_cast<char>('0' + number / 10 % 10);
        text[at + 1] = static_cast<char>('0' + number % 10);
    } else {
        PadRight(text, ' ', at + 1);
        text[at] = static_cast<char>('0' + number % 10);
    }
    return text;
}

void BuildDefaultProgram(TZELFile& document, const TSettingsList& settings, int32_t portNumber,
                         const TClockReading& today)
{
    document.NewDocument();
    FillLcdTexts(document, settings);
    FromLine(NormalDisplayLine, "Text der Normalanzeige",
             [&] { document.SetNormalDisplayText(SettingsLine(settings, NormalDisplayLine)); });
    FromLine(WeekdayLine, "Wochentagstext", [&] { document.SetWeekdayText(SettingsLine(settings, WeekdayLine)); });
    FillProgramDate(document, today);
    FillOperandTexts(document, settings);
    FromLine(TitleLine, "Titeltext", [&] { document.SetTitleText(SettingsLine(settings, TitleLine)); });
    document.SetTypeText(DefaultTypeText);
    FillLineGroups(document, settings, portNumber);
    document.UpdateChecksum();
}

void StampClock(TZELFile& document, const TClockReading& now)
{
    document.SetClockControl(0x80);
    document.SetClockSeconds(static_cast<uint8_t>(now.Second));
    document.SetClockMinutes(static_cast<uint8_t>(now.Minute));
    document.SetClockHours(static_cast<uint8_t>(now.Hour));
    document.SetClockWeekday(static_cast<uint8_t>(now.Weekday));
    document.SetClockDay(static_cast<uint8_t>(now.Day));
    document.SetClockMonth(static_cast<uint8_t>(now.Month));
    document.SetClockYear(static_cast<uint8_t>(now.Year % 100));
    document.UpdateChecksum();
}
