#pragma once

#include "screen/TextScreen.h"

#include <cstdint>
#include <string>

class TZELFile;

// The main window's 80 x 25 screen: a double-line box with a header band
// (title, date), an empty body and a footer band (path, marker, number).
constexpr TColorValue MainScreenFrameColor = 12632256; // silver
constexpr TColorValue MainScreenBackColor = 8388608;   // navy
constexpr TColorValue MainScreenValueColor = 16777215; // white

// Clears the grid and draws the frame, dividers and labels, silver on navy.
void DrawScreenFrame(TTextScreenData& data);

// What the screen shows of the program being edited.
struct TMainScreenValues {
    std::string TitleText; // code page 437 bytes
    uint8_t DateDay = 0;
    uint8_t DateMonth = 0;
    uint8_t DateYear = 0;
    bool Modified = false;
    std::string FilePath; // UTF-8 path from the host
    uint16_t ProgramNumber = 0;
};

// Writes the values white on navy into their fields and nowhere else: a value
// too long for its field is cut, the path is shortened to fit.
void WriteScreenValues(TTextScreenData& data, const TMainScreenValues& values);

// Reads the values from the document; raises EZELFileEmpty for an empty one.
TMainScreenValues ScreenValuesOf(const TZELFile& document, const std::string& fileName, bool modified);

