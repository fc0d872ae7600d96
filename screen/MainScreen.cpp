/*
 * Draws the main screen on a text grid and fills in its fields. DrawScreenFrame paints the frame,
 * dividers and labels. WriteScreenValues then writes each value in the value colour at a fixed
 * position, formatted to a fixed width so that it overwrites only its own field. ScreenValuesOf
 * gathers those values from a document. The frame must be drawn before the values, because drawing
 * it clears the grid.
 */
#include "screen/MainScreen.h"

#include "document/ZELFile.h"
#include "support/Cp437.h"
#include "support/Utils.h"

#include <algorithm>

namespace {

// The title starts at column 2, so 59 cells end at column 60, one cell before the divider at 62.
constexpr std::size_t TitleWidth = 59;
// The path follows the marker at column 7, so 53 cells run from column 8 to column 60.
constexpr std::size_t PathWidth = 53;

struct TJunction {
    int32_t X;
    int32_t Y;
    uint8_t Character;
};

// Corners and junctions, in the order they are set over the drawn lines.
constexpr TJunction Junctions[] = {
    { 0, 0, 201 }, { 62, 0, 203 }, { 79, 0, 187 }, { 62, 1, 186 },
    { 0, 2, 204 }, { 62, 2, 202 }, { 79, 2, 185 },
    { 0, 22, 204 }, { 62, 22, 203 }, { 79, 22, 185 }, { 62, 23, 186 },
    { 0, 24, 200 }, { 62, 24, 202 }, { 79, 24, 188 },
};

void WriteAt(TTextScreenData& data, int32_t x, int32_t y, const std::string& text)
{
    data.SetCursorX(x);
    data.SetCursorY(y);
    data.WriteText(text);
}

// Exactly width characters: cut when longer, padded with blanks when shorter.
std::string Fit(std::string text, std::size_t width)
{
    // Fitting takes two steps, for example "ABC" at width 2 becomes "AB", and at width 5 becomes
    // "ABC  ".
    text.resize(std::min(text.size(), width));
    PadRight(text, ' ', width);
    return text;
}

// Two digits; a part of 100 or more (a malformed BCD byte) shows as "??".
std::string DatePart(uint8_t value)
{
    return value < 100 ? IntToZeroPadded(value, 2) : "??";
}

std::string TitleField(const std::string& title)
{
    return Fit(title, TitleWidth);
}

std::string DateField(uint8_t day, uint8_t month, uint8_t year)
{
    return DatePart(day) + "." + DatePart(month) + "." + DatePart(year);
}

// Converted to code page 437 first, so that the shortening counts cells.
std::string PathField(const std::string& utf8Path)
{
    return Fit(CompactPath(Utf8ToCp437(utf8Path), static_cast<int>(PathWidth)), PathWidth);
}

std::string ProgramNumberField(uint16_t number)
{
    // Five digits hold any 16-bit number up to 65535, for example 42 becomes "00042".
    return IntToZeroPadded(number, 5);
}

} // namespace

void DrawScreenFrame(TTextScreenData& data)
{
    data.SetForegroundColor(MainScreenFrameColor);
    data.SetBackgroundColor(MainScreenBackColor);
    data.ClearScreen();
    // The lines run from column 1 through 78 and from row 1 through 23. This leaves the outer
    // cells for the corners and junctions set just after.
    for (const int32_t row : { 0, 2, 22, 24 })
        data.DrawHorizontalLine(1, row, 78, true);
    for (const int32_t column : { 0, 79 })
        data.DrawVerticalLine(column, 1, 23, true);
    for (const TJunction& junction : Junctions)
        data.CellAt(junction.X, junction.Y).Character = junction.Character;
    WriteAt(data, 64, 1, "Date:");
    WriteAt(data, 2, 23, "Path:");
    // The cursor is still on row 23 after "Path:", so this label lands at column 64 of the footer.
    data.SetCursorX(64);
    data.WriteText("Prog-No:");
}

void WriteScreenValues(TTextScreenData& data, const TMainScreenValues& values)
{
    data.SetForegroundColor(MainScreenValueColor);
    data.SetBackgroundColor(MainScreenBackColor);
    WriteAt(data, 2, 1, TitleField(values.TitleText));
    // The title leaves the cursor on row 1, so the date goes to columns 70..77, after "Date:" at
    // 64..68.
    data.SetCursorX(70);
    data.WriteText(DateField(values.DateDay, values.DateMonth, values.DateYear));
    // The marker sits at column 7, and the path written next continues from the cursor at column
    // 8.
    WriteAt(data, 7, 23, values.Modified ? "*" : " ");
    data.WriteText(PathField(values.FilePath));
    // On row 23, after "Prog-No:" at 64..71, the five digits fill columns 73..77.
    data.SetCursorX(73);
    data.WriteText(ProgramNumberField(values.ProgramNumber));
}

TMainScreenValues ScreenValuesOf(const TZELFile& document, const std::string& fileName, bool modified)
{
    TMainScreenValues values;
    values.TitleText = document.GetTitleText();
    values.DateDay = document.GetDateDay();
    values.DateMonth = document.GetDateMonth();
    values.DateYear = document.GetDateYear();
    values.Modified = modified;
    values.FilePath = fileName;
    values.ProgramNumber = document.GetProgramNumber();
    return values;
}
