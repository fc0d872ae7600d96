#pragma once

#include "document/ZELFile.h"
#include "tests/common/DocumentFields.h"

#include <array>
#include <string>
#include <vector>

// Builds program file contents from their parts, so that tests, benchmarks
// and fuzz seeds can make well-formed and broken files alike.
namespace ProgramFileBytes {

constexpr int32_t FirstLine = 13131;
constexpr std::array<int32_t, 3> GroupLines = {2048, 304, 3};
constexpr std::array<int32_t, 3> GroupMaxLength = {40, 50, 20};

struct TParts {
    std::string Fixed;                             // bytes 0..13130
    std::array<std::vector<std::string>, 3> Lines; // line contents without CR LF
    std::string Characters;                        // port and mode character
    std::string Trailer;
};

// The parts of a new document: every line empty, trailer 1C 1C 30 30.
inline TParts NewDocumentParts()
{
    TZELFile document;
    document.NewDocument();
    TParts parts;
    parts.Fixed.assign(reinterpret_cast<const char*>(document.Data()), FirstLine);
    for (std::size_t group = 0; group < 3; ++group)
        parts.Lines[group].assign(static_cast<std::size_t>(GroupLines[group]), std::string());
    parts.Characters = std::string(2, '\0');
    parts.Trailer = "\x1C\x1C\x30\x30";
    return parts;
}

// Every line at its longest: the largest valid file, 115027 bytes. The
// contents vary from line to line and include LF bytes.
inline TParts LargestParts()
{
    TParts parts = NewDocumentParts();
    for (std::size_t group = 0; group < 3; ++group)
        for (std::size_t index = 0; index < parts.Lines[group].size(); ++index) {
            std::string& line = parts.Lines[group][index];
            line.assign(static_cast<std::size_t>(GroupMaxLength[group]), static_cast<char>('A' + index % 26));
            line[index % line.size()] = '\n';
        }
    return parts;
}

inline std::string Join(const TParts& parts)
{
    std::string bytes = parts.Fixed;
    for (std::size_t group = 0; group < 3; ++group) {
        if (group == 2)
            bytes += parts.Characters;
        for (const std::string& line : parts.Lines[group])
            bytes += line + "\r\n";
    }
    return bytes + parts.Trailer;
}

} // namespace ProgramFileBytes
