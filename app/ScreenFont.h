#pragma once

#include <QFont>
#include <QSize>
#include <QStaticText>

#include <array>
#include <cstdint>
#include <string>

// The screen's fixed-pitch font with what drawing needs of it for each of the
// 256 code page 437 codes. Sizes are logical pixels at 96 dpi, measured on an
// image rather than a screen.
class TScreenFont {
public:
    TScreenFont(const std::string& faceName, int32_t points);

    bool Matches(const std::string& faceName, int32_t points) const;
    const QFont& Font() const { return FFont; }
    // Extent of "W": the size of one character cell.
    QSize Cell() const { return FCell; }
    // Codes whose glyph shows nothing: their cell shows only its background.
    bool IsBlank(uint8_t code) const { return Code(code).Blank; }
    // Left offset that centres the glyph of code in a cell, truncated towards zero.
    int Offset(uint8_t code) const { return Code(code).Offset; }
    const QStaticText& Glyph(uint8_t code) const { return Code(code).Glyph; }

private:
    struct TCode {
        bool Prepared = false;
        bool Blank = false;
        int Offset = 0;
        QStaticText Glyph;
    };
    const TCode& Code(uint8_t code) const;

    std::string FFaceName;
    int32_t FPoints;
    QFont FFont;
    QSize FCell;
    mutable std::array<TCode, 256> FCodes;
};
