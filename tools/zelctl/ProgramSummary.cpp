/*
 * Collects what the show command reports about a program document into a TProgramSummary.
 * SummarizeProgram reads titles, counts and the date through the document's getters, copies the
 * image to compare its stored checksum byte with the XOR of all other bytes, and reads the port
 * and mode characters and three modem lines from the raw data around modem group 2. Texts are
 * converted from code page 437 to UTF-8.
 */
#include "tools/zelctl/ProgramSummary.h"

#include "support/Cp437.h"
#include "support/Utils.h"

#include <cstdio>

namespace {

constexpr int32_t ChecksumOffset = 8183;
constexpr int ModemGroup = 2;

// A line's content runs from its offset to the CR that ends it.
std::string ModemLine(const TZELFile& document, int32_t index)
{
    const int32_t offset = document.LineOffset(ModemGroup, index);
    int32_t end = offset;
    // The scan stops at the document's end, so a last line without a CR ends at Size().
    while (end < document.Size() && document.Data()[end] != '\r')
        ++end;
    return std::string(reinterpret_cast<const char*>(document.Data()) + offset, static_cast<std::size_t>(end - offset));
}

std::string ProgramDate(const TZELFile& document)
{
    // Each of day, month and year is padded to two digits and joined with dots.
    return IntToZeroPadded(document.GetDateDay(), 2) + "." + IntToZeroPadded(document.GetDateMonth(), 2) + "." +
           IntToZeroPadded(document.GetDateYear(), 2);
}

} // namespace

uint8_t ComputeImageChecksum(const TZELImage& image)
{
    uint8_t sum = 0;
    for (int32_t i = 0; i < ZELImageSize; ++i)
        if (i != ChecksumOffset)
            sum ^= image[static_cast<std::size_t>(i)];
    return sum;
}

std::string ByteAsUtf8(uint8_t byte)
{
    return Cp437ToUtf8(std::string(1, static_cast<char>(byte)));
}

std::string HexByte(uint8_t byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

TProgramSummary SummarizeProgram(const TZELFile& document)
{
    TZELImage image;
    document.GetImage(image);
    // The port and mode characters are the two bytes in front of modem line 0.
    const int32_t modemStart = document.LineOffset(ModemGroup, 0);
    // The initializer follows the struct's member order exactly, with {} for ModemLines, which the
    // loop below fills.
    TProgramSummary summary {Cp437ToUtf8(document.GetTitleText()),
                             Cp437ToUtf8(document.GetTypeText()),
                             ProgramDate(document),
                             document.GetProgramNumber(),
                             document.GetInputCount(),
                             document.GetOutputCount(),
                             document.Size(),
                             image[ChecksumOffset],
                             ComputeImageChecksum(image),
                             {},
                             document.Data()[modemStart - 2],
                             document.Data()[modemStart - 1]};
    // Three modem lines are read, indices 0 to 2 of group 2, each converted to UTF-8.
    for (int32_t i = 0; i < 3; ++i)
        summary.ModemLines[static_cast<std::size_t>(i)] = Cp437ToUtf8(ModemLine(document, i));
    return summary;
}
