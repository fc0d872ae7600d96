/*
 * Tests the 80 x 25 main screen in three steps. DrawScreenFrame must paint the frame, dividers and
 * labels silver on navy over whatever the grid held. WriteScreenValues must then fill only the
 * value cells, white on navy. ScreenValuesOf must read the title, date and program number out of a
 * TZELFile. Expected screens are built as one string per row from ExpectedFrame plus Overlay
 * patches, then compared with the characters and a colour map read back from TTextScreenData;
 * every test draws the frame before writing values.
 */
#include "screen/MainScreen.h"

#include "document/ZELFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr TColorValue Silver = 12632256;
constexpr TColorValue Navy = 8388608;
constexpr TColorValue White = 16777215;
// Byte offsets into the document image, used to plant raw bytes that the document's setters are
// not used for.
constexpr int32_t ProgramNumberOffset = 6790;
constexpr int32_t DateDayOffset = 6813;

std::string Blanks(std::size_t count)
{
    return std::string(count, ' ');
}

// resize does both jobs: it pads short text with blanks and cuts long text to exactly width.
std::string Padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// A frame row: left code, columns 1..61, the divider's code, columns 63..78, right code.
std::string Row(char left, const std::string& header, char divider, const std::string& info, char right)
{
    // Widths add up to the full row: 1 + 61 + 1 + 16 + 1 = 80 columns.
    return left + Padded(header, 61) + divider + Padded(info, 16) + right;
}

std::string Bar(char left, char divider, char right)
{
    return Row(left, std::string(61, '\xCD'), divider, std::string(16, '\xCD'), right);
}

// The frame, dividers and labels as the layout table gives them, row by row.
std::vector<std::string> ExpectedFrame()
{
    // Gives 25 rows: three header rows, 19 blank body rows (3 to 21) and three footer rows. Rows 1
    // and 23 carry the labels and fields.
    std::vector<std::string> rows;
    rows.push_back(Bar('\xC9', '\xCB', '\xBB'));
    rows.push_back(Row('\xBA', "", '\xBA', " Date:", '\xBA'));
    rows.push_back(Bar('\xCC', '\xCA', '\xB9'));
    for (int y = 3; y <= 21; ++y)
        rows.push_back('\xBA' + Blanks(78) + '\xBA');
    rows.push_back(Bar('\xCC', '\xCB', '\xB9'));
    rows.push_back(Row('\xBA', " Path:", '\xBA', " Prog-No:", '\xBA'));
    rows.push_back(Bar('\xC8', '\xCA', '\xBC'));
    return rows;
}

std::vector<std::string> Characters(const TTextScreenData& data)
{
    // Character is a byte; casting it to char lets high codes compare equal to the '\x..' literals
    // in the expected rows.
    std::vector<std::string> rows(static_cast<std::size_t>(data.Rows()));
    for (int y = 0; y < data.Rows(); ++y)
        for (int x = 0; x < data.Columns(); ++x)
            rows[static_cast<std::size_t>(y)] += static_cast<char>(data.CellAt(x, y).Character);
    return rows;
}

// 'v' for a value cell (white on navy), 'f' for a frame cell (silver on navy), '?' otherwise.
std::vector<std::string> ColourMap(const TTextScreenData& data)
{
    std::vector<std::string> rows(static_cast<std::size_t>(data.Rows()));
    for (int y = 0; y < data.Rows(); ++y)
        for (int x = 0; x < data.Columns(); ++x) {
            const TTextScreenCharacter& c = data.CellAt(x, y);
            // A cell gets 'v' or 'f' only on a navy background, so a wrong background shows up as
            // '?' even when the foreground is right.
            const bool navy = c.BackgroundColor == Navy;
            rows[static_cast<std::size_t>(y)] += navy && c.ForegroundColor == White    ? 'v'
                                                 : navy && c.ForegroundColor == Silver ? 'f'
                                                                                       : '?';
        }
    return rows;
}

void Overlay(std::vector<std::string>& rows, int x, int y, const std::string& text)
{
    // Replacing text.size() characters overwrites in place, so each row stays 80 long.
    rows[static_cast<std::size_t>(y)].replace(static_cast<std::size_t>(x), text.size(), text);
}

TEST(MainScreen, FrameMatchesTheLayoutSilverOnNavy)
{
    TTextScreenData data;
    // Text is written first so the test shows that the frame covers whatever was left in the grid.
    data.WriteText("left over");
    DrawScreenFrame(data);
    EXPECT_EQ(Characters(data), ExpectedFrame());
    EXPECT_EQ(ColourMap(data), std::vector<std::string>(25, std::string(80, 'f')));
}

TEST(MainScreen, ValuesBeforeTheFirstRefreshAreBlank)
{
    TTextScreenData data;
    DrawScreenFrame(data);
    const auto rows = Characters(data);
    // The field positions are title columns 2 to 60 (59 cells), date 70 to 77 (8), marker plus
    // path 7 to 60 (54) and number 73 to 77 (5).
    EXPECT_EQ(rows[1].substr(2, 59), Blanks(59));
    EXPECT_EQ(rows[1].substr(70, 8), Blanks(8));
    EXPECT_EQ(rows[23].substr(7, 54), Blanks(54));
    EXPECT_EQ(rows[23].substr(73, 5), Blanks(5));
}

struct ValuesCase {
    const char* Name;
    TMainScreenValues Values;
    std::string Title, Date, Marker, Path, Number;
};

void PrintTo(const ValuesCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ScreenValues : public testing::TestWithParam<ValuesCase> {};

// Besides the field texts this checks that nothing outside the value cells changes.
TEST_P(ScreenValues, FillTheirFieldsWhiteAndNothingElse)
{
    const ValuesCase& c = GetParam();
    TTextScreenData data;
    DrawScreenFrame(data);
    WriteScreenValues(data, c.Values);

    auto expected = ExpectedFrame();
    // The marker at column 7 and the path padded to 53 cells from column 8 together fill the
    // 54-cell field. Padding the title to 59 makes its unused cells blank in the expected rows.
    Overlay(expected, 2, 1, Padded(c.Title, 59));
    Overlay(expected, 70, 1, c.Date);
    Overlay(expected, 7, 23, c.Marker);
    Overlay(expected, 8, 23, Padded(c.Path, 53));
    Overlay(expected, 73, 23, c.Number);
    EXPECT_EQ(Characters(data), expected);

    // Whole fields are expected white, including the blank cells after shorter text.
    auto colours = std::vector<std::string>(25, std::string(80, 'f'));
    Overlay(colours, 2, 1, std::string(59, 'v'));
    Overlay(colours, 70, 1, std::string(8, 'v'));
    Overlay(colours, 7, 23, std::string(54, 'v'));
    Overlay(colours, 73, 23, std::string(5, 'v'));
    EXPECT_EQ(ColourMap(data), colours);
}

// Argument order follows the member order of TMainScreenValues in the brace initialisation.
TMainScreenValues Values(std::string title, uint8_t day, uint8_t month, uint8_t year, bool modified,
                         std::string path, uint16_t number)
{
    return { std::move(title), day, month, year, modified, std::move(path), number };
}

// 1 + 46 + 5 = 52 characters, the longest path LongPath still allows after shortening, so it must
// show unchanged.
const std::string Path52 = "/" + std::string(46, 'd') + "/A.ZE";

INSTANTIATE_TEST_SUITE_P(
    MainScreen, ScreenValues,
    testing::Values(
        ValuesCase { "Typical", Values("HALLE 3 \x84", 5, 3, 4, true, "/home/zel/FILENAME.ZEL", 4711),
                     "HALLE 3 \x84", "05.03.04", "*", "/home/zel/FILENAME.ZEL", "04711" },
        ValuesCase { "EmptyTitleNumberZeroUnmodified", Values("", 31, 12, 99, false, "/p.ZEL", 0),
                     "", "31.12.99", " ", "/p.ZEL", "00000" },
        ValuesCase { "LargestNumber", Values("T", 1, 1, 0, false, "/p.ZEL", 65535),
                     "T", "01.01.00", " ", "/p.ZEL", "65535" },
        ValuesCase { "FullTitle", Values(std::string(59, 'X'), 1, 1, 1, false, "/p.ZEL", 1),
                     std::string(59, 'X'), "01.01.01", " ", "/p.ZEL", "00001" },
        ValuesCase { "OverlongTitleIsCut", Values(std::string(70, 'Y'), 1, 1, 1, false, "/p.ZEL", 1),
                     std::string(59, 'Y'), "01.01.01", " ", "/p.ZEL", "00001" },
        ValuesCase { "MalformedDatePartsStayInTheField", Values("T", 165, 3, 100, false, "/p.ZEL", 1),
                     "T", "??.03.??", " ", "/p.ZEL", "00001" },
        ValuesCase { "PathOf52FitsUnchanged", Values("T", 1, 1, 1, false, Path52, 1),
                     "T", "01.01.01", " ", Path52, "00001" },
        ValuesCase { "UmlautFolderShowsAsCodePage437", Values("T", 1, 1, 1, true, "/home/j\xC3\xB6rg/m\xC3\xBCll/P.ZEL", 1),
                     "T", "01.01.01", "*", "/home/j\x94rg/m\x81ll/P.ZEL", "00001" },
        // 45 cells but 67 bytes of UTF-8: shown in full, not shortened.
        ValuesCase { "UmlautsCountAsOneCell", Values("T", 1, 1, 1, false, "/" + std::string(14, 'a') + [] {
                         // Appends 22 two-byte UTF-8 sequences; each pair must become one code
                         // page 437 byte and take one cell.
                         std::string s;
                         for (int i = 0; i < 22; ++i)
                             s += "\xC3\xBC";
                         return s;
                     }() + "/FILE.ZEL", 1),
                     "T", "01.01.01", " ", "/" + std::string(14, 'a') + std::string(22, '\x81') + "/FILE.ZEL", "00001" }),
    [](const auto& info) { return info.param.Name; });

struct LongPathCase {
    const char* Name;
    std::string Path;
    std::string Ending;
};

void PrintTo(const LongPathCase& c, std::ostream* os)
{
    *os << c.Name;
}

class LongPath : public testing::TestWithParam<LongPathCase> {};

TEST_P(LongPath, IsShortenedWithinTheField)
{
    TTextScreenData data;
    DrawScreenFrame(data);
    WriteScreenValues(data, Values("T", 1, 1, 1, false, GetParam().Path, 1));
    const auto rows = Characters(data);
    // Reads the 53 path cells that follow the marker. The last one must stay blank, so a shortened
    // path fits in at most 52 cells.
    std::string shown = rows[23].substr(8, 53);
    EXPECT_EQ(shown.back(), ' ');
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_LE(shown.size(), 52u);
    // The shortened text must contain "..." and end with Ending. That ending is the file name for
    // deep folders, or "..." itself when the file name alone is too long.
    EXPECT_NE(shown.find("..."), std::string::npos) << shown;
    EXPECT_TRUE(shown.ends_with(GetParam().Ending)) << shown;
    // None of these paths convert to this byte, so finding it means unconverted UTF-8 reached the
    // screen.
    EXPECT_EQ(shown.find('\xC3'), std::string::npos) << "UTF-8 bytes on the screen: " << shown;
    auto frame = ExpectedFrame();
    // From column 61 on, the row must equal the frame with only "00001" placed at offset 12
    // (column 73). This shows that shortening never spills over the divider or into the number.
    EXPECT_EQ(rows[23].substr(61), frame[23].substr(61).replace(12, 5, "00001"));
}

INSTANTIATE_TEST_SUITE_P(
    MainScreen, LongPath,
    testing::Values(
        LongPathCase { "DeepFolders", "/home/user/projects/zel/anlagen/halle3/steuerung/archiv/2024/FILENAME.ZEL",
                       "/FILENAME.ZEL" },
        LongPathCase { "LongFileName", "/home/" + std::string(70, 'n') + ".ZEL", "..." },
        LongPathCase { "UmlautFolders", "/home/m\xC3\xBCller/\xC3\xBC" "bersicht/daten/pr\xC3\xBC" "fung/gro\xC3\x9F/FILENAME.ZEL",
                       "/FILENAME.ZEL" }),
    [](const auto& info) { return info.param.Name; });

TEST(MainScreen, ValuesAreReadFromTheDocument)
{
    TZELFile document;
    document.NewDocument();
    document.SetTitleText("ANLAGE \x8E");
    document.SetDateDay(5);
    document.SetDateMonth(3);
    document.SetDateYear(4);
    TZELImage image;
    document.GetImage(image);
    // With the low byte first, 0x39 then 0x30 read as 0x3039 = 12345, the value expected below.
    image[ProgramNumberOffset] = 0x39;
    image[ProgramNumberOffset + 1] = 0x30;
    document.SetImage(image);

    const TMainScreenValues values = ScreenValuesOf(document, "/data/FILENAME.ZEL", true);
    EXPECT_EQ(values.TitleText, "ANLAGE \x8E");
    EXPECT_EQ(values.DateDay, 5);
    EXPECT_EQ(values.DateMonth, 3);
    EXPECT_EQ(values.DateYear, 4);
    EXPECT_EQ(values.ProgramNumber, 12345);
    EXPECT_EQ(values.FilePath, "/data/FILENAME.ZEL");
    EXPECT_TRUE(values.Modified);
}

TEST(MainScreen, MalformedBcdDateFromTheDocumentStaysInItsField)
{
    TZELFile document;
    document.NewDocument();
    document.SetDateMonth(3);
    document.SetDateYear(4);
    TZELImage image;
    document.GetImage(image);
    image[DateDayOffset] = 0xFF;
    document.SetImage(image);
    TTextScreenData data;
    DrawScreenFrame(data);
    WriteScreenValues(data, ScreenValuesOf(document, "/p.ZEL", false));
    // Column 69 onward covers the blank before the date, the date in columns 70 to 77, a blank at
    // 78 and the right border at 79.
    EXPECT_EQ(Characters(data)[1].substr(69), " ??.03.04 \xBA");
}

TEST(MainScreen, EmptyDocumentRaises)
{
    const TZELFile document;
    // NewDocument is never called, so ScreenValuesOf must throw EZELFileEmpty instead of returning
    // values.
    EXPECT_THROW(ScreenValuesOf(document, "/p.ZEL", false), EZELFileEmpty);
}

} // namespace
