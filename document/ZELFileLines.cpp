#include "document/ZELFile.h"

#include "document/detail/ZELLayout.h"

#include <algorithm>
#include <cstring>

using namespace ZELLayout;

namespace {

enum class TLineEnd { CrLf, TooLong, CrWithoutLf, DataEnds };

// Reads one line from pos; CrLf when it ends in CR LF within size and holds
// at most maxLength content bytes. Leaves pos behind the LF. An LF without a
// CR before it is content.
TLineEnd ReadLine(const uint8_t* data, int32_t size, int32_t& pos, int32_t maxLength)
{
    for (int32_t length = 0; pos < size; ++pos, ++length) {
        if (data[pos] == CR) {
            if (pos + 1 >= size)
                return TLineEnd::DataEnds;
            if (data[pos + 1] != LF)
                return TLineEnd::CrWithoutLf;
            pos += 2;
            return TLineEnd::CrLf;
        }
        if (length == maxLength)
            return TLineEnd::TooLong;
    }
    return TLineEnd::DataEnds;
}

// What is wrong with line `line` (from 0) of a group that starts at start.
std::string LineFault(TLineEnd end, int group, int32_t line, int32_t start, int32_t size)
{
    std::string what;
    switch (end) {
    case TLineEnd::CrLf:
        return std::string();
    case TLineEnd::TooLong:
        what = "hat mehr als " + std::to_string(GroupMaxLength[group]) + " Zeichen";
        break;
    case TLineEnd::CrWithoutLf:
        what = "hat ein CR ohne folgendes LF";
        break;
    case TLineEnd::DataEnds:
        what = "ist unvollständig: die Datei endet nach " + std::to_string(size) + " Bytes";
        break;
    }
    return "ungültige Zeilenstruktur: Zeile " + std::to_string(line + 1) + " der Gruppe " + std::to_string(group) +
           " (ab Byte " + std::to_string(start) + ") " + what;
}

// Walks the three line groups and the two characters between groups 1 and 2;
// "" when all lines are well formed, else what is wrong with the first that
// is not. Stores each line's start in offsets when given. The check and the
// offset table share this walk so that both end every line at the same place.
std::string WalkLineGroups(const uint8_t* data, int32_t size, int32_t* offsets)
{
    int32_t pos = FirstLine;
    int32_t entry = 0;
    for (int group = 0; group < GroupCount; ++group) {
        if (group == ModemGroup)
            pos += 2;
        for (int32_t line = 0; line < GroupLines[group]; ++line) {
            if (offsets)
                offsets[entry++] = pos;
            const int32_t start = pos;
            if (const TLineEnd end = ReadLine(data, size, pos, GroupMaxLength[group]); end != TLineEnd::CrLf)
                return LineFault(end, group, line, start, size);
        }
    }
    return std::string();
}

} // namespace

bool TZELFile::CheckLineStructure(const uint8_t* data, int32_t size)
{
    return data != nullptr && WalkLineGroups(data, size, nullptr).empty();
}

std::string TZELFile::LineStructureFault(const uint8_t* data, int32_t size)
{
    return WalkLineGroups(data, size, nullptr);
}

void TZELFile::BuildLineOffsets()
{
    WalkLineGroups(FData.data(), Size(), FLineOffsets.data());
}

int32_t TZELFile::LineOffset(int group, int32_t index) const
{
    RequireDocument();
    if (group < 0 || group >= GroupCount || index < 0 || index >= GroupLines[group])
        throw EZELFileInvalidIndex();
    return FLineOffsets[static_cast<std::size_t>(GroupFirstEntry[group] + index)];
}

int32_t TZELFile::LineLength(int32_t offset) const
{
    const auto start = FData.begin() + offset;
    return static_cast<int32_t>(std::find(start, FData.end(), CR) - start);
}

void TZELFile::ShiftLineOffsets(int group, int32_t fromIndex, int32_t delta)
{
    const auto first = FLineOffsets.begin() + GroupFirstEntry[group];
    for (auto entry = first + fromIndex; entry != first + GroupLines[group]; ++entry)
        *entry += delta;
}

// Moves the tail of the buffer once and resizes it once; the lines behind the
// replaced one, and the two characters when they lie behind it, move along.
void TZELFile::ReplaceLine(int group, int32_t index, const std::string& text)
{
    const int32_t pos = LineOffset(group, index);
    const int32_t oldLength = LineLength(pos);
    const int32_t newLength = static_cast<int32_t>(text.size());
    const int32_t delta = newLength - oldLength;
    const int32_t oldSize = Size();
    if (delta > 0)
        FData.resize(static_cast<std::size_t>(oldSize + delta));
    if (delta != 0)
        std::memmove(FData.data() + pos + newLength, FData.data() + pos + oldLength,
                     static_cast<std::size_t>(oldSize - pos - oldLength));
    std::copy(text.begin(), text.end(), FData.begin() + pos);
    if (delta < 0)
        FData.resize(static_cast<std::size_t>(oldSize + delta));
    if (delta == 0)
        return;
    ShiftLineOffsets(group, index + 1, delta);
    for (int later = group + 1; later < GroupCount; ++later)
        ShiftLineOffsets(later, 0, delta);
}

void TZELFile::SetModemLine(int32_t index, const std::string& text)
{
    RequireDocument();
    if (index < 0 || index >= GroupLines[ModemGroup])
        throw EZELFileInvalidIndex();
    if (text.size() > static_cast<std::size_t>(GroupMaxLength[ModemGroup]))
        throw EZELFileTextTooLong();
    // A modem line is one line: a CR in it would break the line structure, and
    // the saved file would no longer load.
    if (text.find_first_of("\r\n") != std::string::npos)
        throw EZELFileInvalidValue();
    ReplaceLine(ModemGroup, index, text);
}

void TZELFile::SetPortChar(uint8_t value)
{
    RequireDocument();
    FData[static_cast<std::size_t>(FLineOffsets[GroupFirstEntry[ModemGroup]] - 2)] = value;
}

void TZELFile::SetModeChar(uint8_t value)
{
    RequireDocument();
    FData[static_cast<std::size_t>(FLineOffsets[GroupFirstEntry[ModemGroup]] - 1)] = value;
}
