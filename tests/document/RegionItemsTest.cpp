/*
 * Checks the per-region item lists that CompareImageItems and CompareProgramItems build when a
 * file's image differs from a controller's image or type text, and the note that TypeTextOnlyNote
 * derives from them. Each row starts from a new document's image, changes some bytes on the
 * controller side and expects one named item, with the file and controller values formatted for
 * its region. Bytes that are not compared must give no item at all. Items within a region follow
 * byte order, runs of instruction bytes are cut into pieces of at most 16, and the note appears
 * only when the type text is the sole difference.
 */
#include "document/RegionItems.h"

#include "tests/common/RowName.h"

#include <gtest/gtest.h>

#include <string>

// Found by GoogleTest beside TImageItem, so that a failure shows the item.
inline void PrintTo(const TImageItem& item, std::ostream* os)
{
    *os << item.Name << ": " << item.FileValue << " / " << item.ControllerValue;
}

namespace {

using namespace std::string_literals;

// Returns the 8192-byte image of a new document, used as the file's side of every comparison.
TZELImage NewImage()
{
    TZELFile document;
    document.NewDocument();
    TZELImage image {};
    document.GetImage(image);
    return image;
}

// Overwrites image bytes from offset, one for each character of bytes.
void Write(TZELImage& image, int32_t offset, const std::string& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        image[static_cast<std::size_t>(offset) + i] = static_cast<uint8_t>(bytes[i]);
}

// The controller's image differs from a new document's by Bytes written at
// Offset; the file's is the new document's.
struct TItemRow {
    std::string Name;
    int32_t Offset;
    std::string Bytes;
    // Index of the one region expected to hold Items, or ZELRegionNone when no region may hold
    // any.
    int Region;
    std::vector<TImageItem> Items;
};

class RegionItemsTest : public testing::TestWithParam<TItemRow> {};

TEST_P(RegionItemsTest, NamesTheItemWithBothValues)
{
    const TZELImage file = NewImage();
    TZELImage controller = file;
    Write(controller, GetParam().Offset, GetParam().Bytes);

    const TRegionItems items = CompareImageItems(file, controller);

    TRegionItems expected;
    if (GetParam().Region != ZELRegionNone)
        expected[static_cast<std::size_t>(GetParam().Region)] = GetParam().Items;
    // Every region is checked, so an item that lands in the wrong region fails too.
    for (int region = 0; region < ZELRegionCount; ++region)
        EXPECT_EQ(items[static_cast<std::size_t>(region)], expected[static_cast<std::size_t>(region)])
            << RegionName(region);
}

// Constants and the program number are read as two little-endian bytes, so D2 04 at K05 gives 1234
// and 34 12 at 6790 gives 4660. Bytes 6981 and 6982 inside the factor records belong to other
// regions. When a NUL and a blank would look alike, the hex value is added in parentheses. Of the
// clock bytes only bit 7 of 8189 is compared, while 8184 to 8188, 8190, 8191 and the checksum at
// 8183 give no item.
INSTANTIATE_TEST_SUITE_P(
    Changes, RegionItemsTest,
    testing::Values(
        TItemRow {"InstructionByte", 17, "\x10", 0, {{"AWL-Byte 17", "00", "10"}}},
        TItemRow {"InstructionBytes", 100, "\x01\x02\x03\xA4", 0,
                  {{"AWL-Bytes 100-103", "00 00 00 00", "01 02 03 A4"}}},
        TItemRow {"NormalDisplayText", 6656, "Bereit", 1, {{"Normalanzeige", "\"\"", "\"Bereit\""}}},
        TItemRow {"LcdTextF03", 4096 + 64, "Motor ein", 2, {{"LCD-Text F03", "\"\"", "\"Motor ein\""}}},
        TItemRow {"LcdTextF32Umlaut", 4096 + 31 * 32, "T\x81r \x01", 2, {{"LCD-Text F32", "\"\"", "\"Tür ☺\""}}},
        TItemRow {"PrinterText", 6840, "ABC", 3, {{"PRN-Text-Bytes 6840-6842", "\"   \"", "\"ABC\""}}},
        TItemRow {"NulAndBlankLookAlike", 6840, " ", 3, {{"PRN-Text-Byte 6840", "\" \" (00)", "\" \" (20)"}}},
        TItemRow {"PrinterTextSecondPart", 8159, "x", 3, {{"PRN-Text-Byte 8159", "\" \"", "\"x\""}}},
        TItemRow {"LcdTextK16", 5120 + 15 * 32, "K", 4, {{"LCD-Text K16", "\"\"", "\"K\""}}},
        TItemRow {"LcdTextKC01", 5632, "C", 5, {{"LCD-Text KC01", "\"\"", "\"C\""}}},
        TItemRow {"LcdTextKT07", 6144 + 6 * 32, "T", 6, {{"LCD-Text KT07", "\"\"", "\"T\""}}},
        TItemRow {"FactorRecord", 6983, "\x01", 7,
                  {{"Faktor-/Offset-Satz 09", "00 00 10 00 00 00 00 00", "00 00 10 00 00 00 00 01"}}},
        TItemRow {"LastRecord", 7167, "\x21", 7,
                  {{"Faktor-/Offset-Satz 32", "00 00 00 00 00 00 00 20", "00 00 00 00 00 00 00 21"}}},
        TItemRow {"ModemByteInARecord", 6981, "\x01", 13, {{"Konfigurationsbyte 6981", "00", "01"}}},
        TItemRow {"VectorByteInARecord", 6982, "\x01", 11, {{"Konfigurationsbyte 6982", "00", "01"}}},
        TItemRow {"ConstantK05", 6688 + 8, "\xD2\x04", 8, {{"Konstante K05", "0", "1234"}}},
        TItemRow {"ConstantKC16HighByte", 6720 + 31, "\xFF", 9, {{"Konstante KC16", "0", "65280"}}},
        TItemRow {"ConstantKT01", 6752, "\x07", 10, {{"Konstante KT01", "0", "7"}}},
        TItemRow {"GroupByteK", 6792, "\x0E", 8, {{"Konfigurationsbyte 6792", "0F", "0E"}}},
        TItemRow {"GroupByteKT", 8162, "\x00"s, 10, {{"Konfigurationsbyte 8162", "0F", "00"}}},
        TItemRow {"FormatK05", 6797, "\x01", 8, {{"Anzeigeformat K05", "Zahl", "Zehntelsekunden"}}},
        TItemRow {"FormatKT16", 6807, "\x95", 10, {{"Anzeigeformat KT16", "Zehntelsekunden", "Wochentag mit Uhrzeit"}}},
        TItemRow {"TwoFormatsOfOneByte", 6800, "\x0D", 9,
                  {{"Anzeigeformat KC01", "Zahl", "Zehntelsekunden"}, {"Anzeigeformat KC02", "Zahl", "Zahl (Code 3)"}}},
        TItemRow {"VectorV2", 6786, "\x00\x00"s, 11, {{"Vektor V2", "12090", "0"}}},
        TItemRow {"AnalogByte", 6795, "\x02", 12, {{"Konfigurationsbyte 6795", "00", "02"}}},
        TItemRow {"AnalogBytes", 6810, "\x03", 12, {{"Konfigurationsbyte 6810", "00", "03"}}},
        TItemRow {"Rs485Byte", 8163, "\x81", 13, {{"Konfigurationsbyte 8163", "80", "81"}}},
        TItemRow {"ProgramNumber", 6790, "\x34\x12", 14, {{"Programm-Nummer", "0", "4660"}}},
        TItemRow {"TypeVersionByte", 8182, "\x51", 14, {{"Typ-/Versionsbyte", "50", "51"}}},
        TItemRow {"Date", 6813, "\x05\x12\x26", 15, {{"Programmdatum", "00.00.00", "05.12.26"}}},
        TItemRow {"WeekdayText", 6816, "--SoMoDiMiDoFrSa", 15, {{"Wochentagstext", "\"\"", "\"--SoMoDiMiDoFrSa\""}}},
        TItemRow {"ClockFunction", 8189, "\x80", 15, {{"Uhrfunktion", "aus", "ein"}}},
        TItemRow {"ClockDayOnly", 8189, "\x12", ZELRegionNone, {}},
        TItemRow {"ClockBytes", 8184, "\x01\x02\x03\x04\x05", ZELRegionNone, {}},
        TItemRow {"ClockMonthYear", 8190, "\x12\x26", ZELRegionNone, {}},
        TItemRow {"Checksum", 8183, "\x8C", ZELRegionNone, {}}),
    RowName());

TEST(RegionItemsOrderTest, ItemsOfARegionFollowTheirBytesAndLongRunsAreCut)
{
    const TZELImage file = NewImage();
    TZELImage controller = file;
    Write(controller, 4096 + 32 * 4, "B");
    Write(controller, 4096 + 32 * 1, "A");
    // The bytes are written out of order, yet the result must list F02 before F05.
    Write(controller, 0, std::string(20, '\x01'));
    // Byte 30 is not next to the run from 0 to 19, so it forms an item of its own.
    Write(controller, 30, "\x02");

    const TRegionItems items = CompareImageItems(file, controller);

    const std::vector<TImageItem> texts = {{"LCD-Text F02", "\"\"", "\"A\""}, {"LCD-Text F05", "\"\"", "\"B\""}};
    EXPECT_EQ(items[2], texts);
    const std::vector<TImageItem> instructions = {
        {"AWL-Bytes 0-15", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01"},
        {"AWL-Bytes 16-19", "00 00 00 00", "01 01 01 01"},
        {"AWL-Byte 30", "00", "02"},
    };
    // The 20-byte run is cut into 16 bytes and 4 bytes.
    EXPECT_EQ(items[0], instructions);
}

TEST(RegionItemsTypeTextTest, ADifferentTypeTextIsAnItemOfItsRegion)
{
    TZELFile document;
    document.NewDocument();
    document.SetTypeText("ZEL-16/N V9.5");
    TZELImage image {};
    document.GetImage(image);

    // The type texts come from the document and from the string passed, while the image itself
    // holds no difference.
    const TRegionItems items = CompareProgramItems(image, "ZEL-32/N V9.5", document);

    TRegionItems expected;
    expected[ZELRegionType] = {{"Typtext", "\"ZEL-16/N V9.5\"", "\"ZEL-32/N V9.5\""}};
    EXPECT_EQ(items, expected);
    // An equal type text with equal images gives no item in any region.
    EXPECT_EQ(CompareProgramItems(image, "ZEL-16/N V9.5", document), TRegionItems {});
}

// The note of a negative VERIFY: only when the type text is the one
// difference, not beside another item of its region or of another one.
struct TNoteRow {
    std::string Name;
    int32_t Offset; // a byte of the controller's image changed, or -1
    std::string ControllerType;
    std::string Note;
};

class TypeTextOnlyNoteTest : public testing::TestWithParam<TNoteRow> {};

TEST_P(TypeTextOnlyNoteTest, AppearsOnlyWhenTheTypeTextAloneDiffers)
{
    TZELFile document;
    document.NewDocument();
    document.SetTypeText("ZEL-16/NV9.5");
    TZELImage image {};
    document.GetImage(image);
    if (GetParam().Offset >= 0)
        image[static_cast<std::size_t>(GetParam().Offset)] ^= 0x01;
    EXPECT_EQ(TypeTextOnlyNote(CompareProgramItems(image, GetParam().ControllerType, document)), GetParam().Note);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TypeTextOnlyNoteTest,
    testing::Values(TNoteRow {"OnlyTypeText", -1, "ZEL-64/NV9.52",
                              "Nur der Typtext weicht ab: Datei \"ZEL-16/NV9.5\", Steuerung \"ZEL-64/NV9.52\"."},
                    TNoteRow {"Equal", -1, "ZEL-16/NV9.5", ""},
                    TNoteRow {"TypeTextAndProgramNumber", 6790, "ZEL-64/NV9.52", ""},
                    TNoteRow {"TypeTextAndInstructions", 0, "ZEL-64/NV9.52", ""},
                    TNoteRow {"OnlyProgramNumber", 6790, "ZEL-16/NV9.5", ""}),
    RowName());

} // namespace
