#pragma once

#include <cstdint>

// Byte offsets of the program document's fixed part and the shape of its
// line groups. Private to the document library.
namespace ZELLayout {

constexpr int32_t InstructionList = 0;
constexpr int32_t InstructionListWidth = 4096;
constexpr int32_t LcdTextF = 4096;
constexpr int32_t LcdTextK = 5120;
constexpr int32_t LcdTextKC = 5632;
constexpr int32_t LcdTextKT = 6144;
constexpr int32_t LcdTextWidth = 32;
constexpr int32_t NormalDisplayText = 6656;
constexpr int32_t ConstantsK = 6688;
constexpr int32_t ConstantsKC = 6720;
constexpr int32_t ConstantsKT = 6752;
constexpr int32_t ConstantCount = 48;
constexpr int32_t Vectors = 6784;
constexpr int32_t ProgramNumber = 6790;
constexpr int32_t GroupBytes = 6792;
constexpr int32_t ConstantFormats = 6796;
constexpr int32_t DateDay = 6813;
constexpr int32_t DateMonth = 6814;
constexpr int32_t DateYear = 6815;
constexpr int32_t WeekdayText = 6816;
constexpr int32_t WeekdayTextWidth = 16;
constexpr int32_t PrinterTexts = 6832;
constexpr int32_t PrinterTextsWidth = 80;
constexpr int32_t FactorRecords = 6912;
constexpr int32_t OffsetRecords = 6976;
constexpr int32_t MoreRecords = 7040;
constexpr int32_t RecordWidth = 8;
constexpr int32_t RecordCount = 32;
constexpr int32_t PrinterTexts2 = 7168;
constexpr int32_t PrinterTexts2Width = 992;
constexpr int32_t GroupBytes2 = 8160;
constexpr int32_t Rs485Bytes = 8163;
constexpr int32_t TypeVersion = 8182;
constexpr int32_t Checksum = 8183;
constexpr int32_t ClockControl = 8184;
constexpr int32_t ClockSeconds = 8185;
constexpr int32_t ClockMinutes = 8186;
constexpr int32_t ClockHours = 8187;
constexpr int32_t ClockWeekday = 8188;
constexpr int32_t ClockDay = 8189;
constexpr int32_t ClockMonth = 8190;
constexpr int32_t ClockYear = 8191;

constexpr int32_t OperandTexts = 8192;
constexpr int32_t OperandTextWidth = 16;
constexpr int32_t OperandTextCount = 304;
constexpr int32_t TitleText = 13056;
constexpr int32_t TitleTextWidth = 59;
constexpr int32_t TypeText = 13115;
constexpr int32_t TypeTextWidth = 14;
constexpr int32_t InputCount = 13129;
constexpr int32_t OutputCount = 13130;
constexpr int32_t FirstLine = 13131;

constexpr int GroupCount = 3;
constexpr int ModemGroup = 2;
constexpr int32_t GroupLines[GroupCount] = {2048, 304, 3};
constexpr int32_t GroupFirstEntry[GroupCount] = {0, 2048, 2352};
constexpr int32_t GroupMaxLength[GroupCount] = {40, 50, 20};

// The 2-bit display format code of constant index (0..47) in its byte at
// ConstantFormats + index / 4.
constexpr int ConstantFormatCode(uint8_t formatByte, int32_t index)
{
    return (formatByte >> (2 * (index % 4))) & 3;
}

// Bit 7 of the clock's day byte: the clock function; bits 0..6 are the clock stamp's day.
constexpr uint8_t ClockFunctionFlag = 0x80;

constexpr uint8_t CR = 0x0D;
constexpr uint8_t LF = 0x0A;

} // namespace ZELLayout
