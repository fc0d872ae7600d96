/*
 * Reads and writes the document's fixed-place fields: space-padded text fields, BCD date and clock
 * bytes, raw counts and the little-endian program number. Setters go through SetTextField,
 * SetIndexedText or SetBcd. These check for a document, then the index, then the length or range
 * before touching FData, so a raised EZELFile leaves the buffer unchanged. BCD getters decode
 * without checking nibbles.
 */
#include "document/ZELFile.h"

#include "document/detail/ZELLayout.h"
#include "support/Utils.h"

#include <algorithm>

using namespace ZELLayout;

namespace {

uint8_t IntToBcd(int value)
{
    // Keeps two decimal digits: 59 gives 0x59, 123 gives 0x23; the setters' ranges keep values at
    // 99 or below.
    value %= 100;
    return static_cast<uint8_t>((value / 10) * 16 + value % 10);
}

// No nibble check: a byte 0xFF reads as 165.
uint8_t BcdToInt(uint8_t bcd)
{
    return static_cast<uint8_t>((bcd >> 4) * 10 + (bcd & 0x0F));
}

void RequireLength(const std::string& text, int32_t width)
{
    // Counts bytes, one per code page 437 character; exactly width bytes is accepted.
    if (text.size() > static_cast<std::size_t>(width))
        throw EZELFileTextTooLong();
}

void RequireRange(int32_t value, int32_t low, int32_t high)
{
    if (value < low || value > high)
        throw EZELFileInvalidValue();
}

} // namespace

void TZELFile::SetTextField(int32_t offset, int32_t width, const std::string& text)
{
    RequireDocument();
    RequireLength(text, width);
    // Padded with blanks to width, so a shorter text also overwrites what a longer earlier one
    // left; GetTextField trims those blanks again, and with them any trailing blanks the caller
    // gave.
    std::string padded = text;
    PadRight(padded, ' ', static_cast<std::size_t>(width));
    std::copy(padded.begin(), padded.end(), FData.begin() + offset);
}

std::string TZELFile::GetTextField(int32_t offset, int32_t width) const
{
    RequireDocument();
    std::string text(FData.begin() + offset, FData.begin() + offset + width);
    TrimRightChar(text, ' ');
    return text;
}

void TZELFile::SetIndexedText(int32_t base, int32_t count, int32_t width, int32_t index, const std::string& text)
{
    RequireDocument();
    // SetLcdTextK(3, t) writes at LcdTextK + 3 * LcdTextWidth; an index of count or more raises
    // EZELFileInvalidIndex before the length is checked.
    if (index < 0 || index >= count)
        throw EZELFileInvalidIndex();
    SetTextField(base + index * width, width, text);
}

void TZELFile::SetLcdTextF(int32_t index, const std::string& text)
{
    SetIndexedText(LcdTextF, 32, LcdTextWidth, index, text);
}

void TZELFile::SetLcdTextK(int32_t index, const std::string& text)
{
    SetIndexedText(LcdTextK, 16, LcdTextWidth, index, text);
}

void TZELFile::SetLcdTextKC(int32_t index, const std::string& text)
{
    SetIndexedText(LcdTextKC, 16, LcdTextWidth, index, text);
}

void TZELFile::SetLcdTextKT(int32_t index, const std::string& text)
{
    SetIndexedText(LcdTextKT, 16, LcdTextWidth, index, text);
}

void TZELFile::SetNormalDisplayText(const std::string& text)
{
    SetTextField(NormalDisplayText, LcdTextWidth, text);
}

void TZELFile::SetWeekdayText(const std::string& text)
{
    SetTextField(WeekdayText, WeekdayTextWidth, text);
}

void TZELFile::SetOperandText(int32_t index, const std::string& text)
{
    SetIndexedText(OperandTexts, OperandTextCount, OperandTextWidth, index, text);
}

void TZELFile::SetTitleText(const std::string& text)
{
    SetTextField(TitleText, TitleTextWidth, text);
}

void TZELFile::SetTypeText(const std::string& text)
{
    SetTextField(TypeText, TypeTextWidth, text);
}

std::string TZELFile::GetWeekdayText() const
{
    return GetTextField(WeekdayText, WeekdayTextWidth);
}

std::string TZELFile::GetTitleText() const
{
    return GetTextField(TitleText, TitleTextWidth);
}

std::string TZELFile::GetTypeText() const
{
    return GetTextField(TypeText, TypeTextWidth);
}

uint16_t TZELFile::GetProgramNumber() const
{
    RequireDocument();
    // Low byte first: bytes 0x34, 0x12 give 0x1234, 4660.
    return static_cast<uint16_t>(FData[ProgramNumber] + 256 * FData[ProgramNumber + 1]);
}

uint8_t TZELFile::GetConstantFormat(int32_t index) const
{
    RequireDocument();
    if (index < 0 || index >= ConstantCount)
        throw EZELFileInvalidIndex();
    // Four codes share a byte, so index 5 reads byte ConstantFormats + 1; any code other than 1 or
    // 2 reads as 0.
    const uint8_t byte = FData[static_cast<std::size_t>(ConstantFormats + index / 4)];
    const int code = ConstantFormatCode(byte, index);
    return code == 1 || code == 2 ? static_cast<uint8_t>(code) : 0;
}

uint8_t TZELFile::GetDateDay() const
{
    RequireDocument();
    return BcdToInt(FData[DateDay]);
}

uint8_t TZELFile::GetDateMonth() const
{
    RequireDocument();
    return BcdToInt(FData[DateMonth]);
}

uint8_t TZELFile::GetDateYear() const
{
    RequireDocument();
    return BcdToInt(FData[DateYear]);
}

void TZELFile::SetBcd(int32_t offset, uint8_t value, uint8_t low, uint8_t high, bool keepBit7)
{
    RequireDocument();
    // SetClockHours(24) raises EZELFileInvalidValue with nothing written.
    RequireRange(value, low, high);
    uint8_t& byte = FData[static_cast<std::size_t>(offset)];
    // With keepBit7 only bit 7 of the old byte survives: old 0x80 and SetClockSeconds(45) store
    // 0xC5; without it, 45 stores 0x45.
    byte = static_cast<uint8_t>((keepBit7 ? byte & 0x80 : 0) | IntToBcd(value));
}

void TZELFile::SetDateDay(uint8_t value)
{
    SetBcd(DateDay, value, 1, 31, false);
}

void TZELFile::SetDateMonth(uint8_t value)
{
    SetBcd(DateMonth, value, 1, 12, false);
}

void TZELFile::SetDateYear(uint8_t value)
{
    SetBcd(DateYear, value, 0, 99, false);
}

void TZELFile::SetClockControl(uint8_t value)
{
    RequireDocument();
    // Stored as given, with no range or BCD check.
    FData[ClockControl] = value;
}

void TZELFile::SetClockSeconds(uint8_t value)
{
    SetBcd(ClockSeconds, value, 0, 59, true);
}

void TZELFile::SetClockMinutes(uint8_t value)
{
    SetBcd(ClockMinutes, value, 0, 59, false);
}

void TZELFile::SetClockHours(uint8_t value)
{
    SetBcd(ClockHours, value, 0, 23, false);
}

void TZELFile::SetClockWeekday(uint8_t value)
{
    RequireDocument();
    RequireRange(value, 1, 7);
    // Stored as a plain value, not through SetBcd, and no bit of the old byte is kept.
    FData[ClockWeekday] = value;
}

void TZELFile::SetClockDay(uint8_t value)
{
    // Bit 7 of the day byte is kept; GetClockFunctionFlag reads ClockFunctionFlag from this same
    // byte.
    SetBcd(ClockDay, value, 1, 31, true);
}

void TZELFile::SetClockMonth(uint8_t value)
{
    SetBcd(ClockMonth, value, 1, 12, false);
}

void TZELFile::SetClockYear(uint8_t value)
{
    SetBcd(ClockYear, value, 0, 99, false);
}

bool TZELFile::GetClockFunctionFlag() const
{
    RequireDocument();
    return (FData[ClockDay] & ClockFunctionFlag) != 0;
}

uint8_t TZELFile::GetInputCount() const
{
    RequireDocument();
    // Raw byte; NewDocument starts it at 32.
    return FData[InputCount];
}

uint8_t TZELFile::GetOutputCount() const
{
    RequireDocument();
    return FData[OutputCount];
}
