#pragma once

#include "document/ZELFile.h"
#include "link/ZELLink.h"

#include <cstdint>
#include <string>
#include <vector>

enum TStatusKind : uint8_t { skInput, skOutput, skMarker, skFlag, skCounter, skTimer, skConstant };
enum TStatusValueFormat : uint8_t { vfNumber, vfSeconds, vfWeekdayTime };

constexpr int StatusKindCount = 7;
constexpr int StatusConstantImageIndex = 12;
constexpr int StatusNoImage = -1;
// Value text of counter, timer and constant rows before their first update.
extern const char* const StatusInitialValueText;

// State bit of row index (from 0) of a kind whose bits start at byte offset;
// false when that byte lies outside the block.
bool StatusBitSet(const TStatusBlock& block, int32_t offset, int32_t index);
// Value text of row index (from 0) of a kind whose words start at byte offset;
// "" when the word's first byte is 191 or more or format is not 0..2.
// weekdayText gives the day names of vfWeekdayTime.
std::string FormatStatusValue(const TStatusBlock& block, const std::string& weekdayText, int32_t offset,
                              int32_t index, int format);
// Byte where the state bits of a kind start; -1 for constants, which have none.
int32_t StatusStateOffset(TStatusKind kind);
// Byte where the value words of a kind start; -1 for the kinds without values.
int32_t StatusValueOffset(TStatusKind kind);
// The unsigned 16-bit word of row index (from 0) of a kind whose words start
// at byte offset (low byte first); 0 when the word lies outside the block.
uint16_t StatusValueWord(const TStatusBlock& block, int32_t offset, int32_t index);
// " INPUT" .. " CONSTANT"; "" for other numbers.
std::string StatusKindCaption(int kind);
// 2 kind + 1 when on, 2 kind when off for kinds 0..5; 12 for constants;
// StatusNoImage for other numbers.
int StatusImageIndex(int kind, bool on);
