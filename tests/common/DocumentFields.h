/*
 * Reads fields straight out of a TZELFile's bytes, so tests can check them at fixed offsets
 * without the document's own accessors. Field is the base of the text readers. PortChar and
 * ModeChar read the two bytes just before the first line of group 2, which is where
 * ProgramFileBytes::Join places its characters.
 */
#pragma once

#include "document/ZELFile.h"

#include <string>

// Raw views of a program document's bytes.
inline std::string DocumentBytes(const TZELFile& document)
{
    return std::string(reinterpret_cast<const char*>(document.Data()), static_cast<std::size_t>(document.Size()));
}

inline TZELImage ImageOf(const TZELFile& document)
{
    TZELImage image {};
    document.GetImage(image);
    return image;
}

inline std::string Field(const TZELFile& document, int32_t offset, int32_t length)
{
    return std::string(reinterpret_cast<const char*>(document.Data()) + offset, static_cast<std::size_t>(length));
}

inline std::string Padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

inline std::string OperandText(const TZELFile& document, int32_t index)
{
    // Each operand has sixteen bytes starting at offset 8192: index 2 reads bytes 8224 to 8239.
    return Field(document, 8192 + 16 * index, 16);
}

inline std::string ModemLine(const TZELFile& document, int32_t index)
{
    const int32_t offset = document.LineOffset(2, index);
    int32_t end = offset;
    // The line's text ends at its CR, and the CR itself is not included.
    while (document.Data()[end] != '\r')
        ++end;
    return Field(document, offset, end - offset);
}

inline uint8_t PortChar(const TZELFile& document)
{
    return document.Data()[document.LineOffset(2, 0) - 2];
}

inline uint8_t ModeChar(const TZELFile& document)
{
    return document.Data()[document.LineOffset(2, 0) - 1];
}

inline uint8_t ImageXor(const TZELFile& document)
{
    uint8_t sum = 0;
    // Folds the first ZELImageSize bytes into one byte by XOR.
    for (int32_t i = 0; i < ZELImageSize; ++i)
        sum ^= document.Data()[i];
    return sum;
}
