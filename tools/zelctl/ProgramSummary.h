#pragma once

#include "document/ZELFile.h"

#include <array>
#include <cstdint>
#include <string>

// What `show` reports of a program document; texts converted to UTF-8.
struct TProgramSummary {
    std::string Title;
    std::string TypeText;
    std::string Date; // dd.mm.yy
    uint16_t ProgramNumber;
    int InputCount;
    int OutputCount;
    int32_t FileSize;
    uint8_t StoredChecksum;
    uint8_t ComputedChecksum;
    std::array<std::string, 3> ModemLines;
    uint8_t PortChar;
    uint8_t ModeChar;
};

TProgramSummary SummarizeProgram(const TZELFile& document);

// The checksum byte 8183 that the image should hold: the XOR of all its other bytes.
uint8_t ComputeImageChecksum(const TZELImage& image);

// Code page 437 bytes as UTF-8.
std::string ByteAsUtf8(uint8_t byte);
// "0x8C".
std::string HexByte(uint8_t byte);
