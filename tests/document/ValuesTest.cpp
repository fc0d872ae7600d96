/*
 * Checks the single-byte and packed values of a new TZELFile. These are the date and clock setters
 * with their BCD storage, ranges and kept bit 7, the raw clock control byte, the BCD date getters,
 * the two-bit constant formats, and the little-endian program number along with the image helpers
 * that write it. DocumentFixture plants bytes by copying the image out with GetImage, changing one
 * byte and loading it back with SetImage. It then reads results straight from Data().
 */
#include "document/ZELFile.h"

#include "document/ImageMap.h"
#include "document/ImageProgramNumber.h"
#include "document/RegionItems.h"

#include "tests/common/ProgramFileBytes.h"
#include "tests/common/RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {


class DocumentFixture : public testing::Test {
protected:
    void SetUp() override { Document.NewDocument(); }
    // Reads one raw byte of the document without going through any getter.
    uint8_t Byte(int32_t offset) const { return Document.Data()[offset]; }
    void SetImageByte(int32_t offset, uint8_t value)
    {
        // Changes a single byte by copying the whole image out, editing it and loading it back, so
        // a test can plant values that no setter would accept.
        TZELImage image {};
        Document.GetImage(image);
        image[static_cast<std::size_t>(offset)] = value;
        Document.SetImage(image);
    }
    TZELFile Document;
};

// A date or clock setter with its byte, its accepted range and whether it
// keeps bit 7 of the old byte.
struct TValueSetterRow {
    const char* Name;
    std::function<void(TZELFile&, uint8_t)> Set;
    int32_t Offset;
    uint8_t Low;
    uint8_t High;
    bool Bcd;
    bool KeepsBit7;
};

class ValueSetterTest : public DocumentFixture, public testing::WithParamInterface<TValueSetterRow> {
protected:
    uint8_t Stored(uint8_t value) const
    {
        // BCD packs the tens in the high nibble, so 59 becomes 5 * 16 + 9 = 0x59. Rows without BCD
        // keep the plain value.
        return GetParam().Bcd ? static_cast<uint8_t>((value / 10) * 16 + value % 10) : value;
    }
    void ExpectRejected(uint8_t value)
    {
        // Plants 0xA5, which is not a valid BCD byte, so a setter that wrote anything at all would
        // change it.
        SetImageByte(GetParam().Offset, 0xA5);
        const std::string before = DocumentBytes(Document);
        EXPECT_THROW(GetParam().Set(Document, value), EZELFileInvalidValue) << int(value);
        EXPECT_EQ(DocumentBytes(Document), before);
    }
};

TEST_P(ValueSetterTest, StoresEveryValueOfItsRange)
{
    const auto& row = GetParam();
    // Every value from Low to High is tried, for example 1 to 31 for DateDay, and each is read
    // back raw.
    for (int value = row.Low; value <= row.High; ++value) {
        row.Set(Document, static_cast<uint8_t>(value));
        EXPECT_EQ(Byte(row.Offset), Stored(static_cast<uint8_t>(value))) << value;
    }
}

TEST_P(ValueSetterTest, RejectsValuesOutsideItsRange)
{
    // Low - 1 is tried only when Low is above 0, since 0 - 1 would wrap to 255, which is tried on
    // its own.
    if (GetParam().Low > 0)
        ExpectRejected(static_cast<uint8_t>(GetParam().Low - 1));
    ExpectRejected(static_cast<uint8_t>(GetParam().High + 1));
    ExpectRejected(255);
}

TEST_P(ValueSetterTest, KeepsBit7OnlyWhereTheClockUsesIt)
{
    const auto& row = GetParam();
    // Starts from 0xFF so that any bit the setter keeps shows. ClockSeconds at 59 gives 0x80 |
    // 0x59 = 0xD9, while DateDay at 31 gives 0x31.
    SetImageByte(row.Offset, 0xFF);
    row.Set(Document, row.High);
    EXPECT_EQ(Byte(row.Offset), (row.KeepsBit7 ? 0x80 : 0x00) | Stored(row.High));
}

INSTANTIATE_TEST_SUITE_P(
    Setters, ValueSetterTest,
    testing::Values(TValueSetterRow {"DateDay", [](TZELFile& d, uint8_t v) { d.SetDateDay(v); }, 6813, 1, 31, true, false},
                    TValueSetterRow {"DateMonth", [](TZELFile& d, uint8_t v) { d.SetDateMonth(v); }, 6814, 1, 12, true, false},
                    TValueSetterRow {"DateYear", [](TZELFile& d, uint8_t v) { d.SetDateYear(v); }, 6815, 0, 99, true, false},
                    TValueSetterRow {"ClockSeconds", [](TZELFile& d, uint8_t v) { d.SetClockSeconds(v); }, 8185, 0, 59, true, true},
                    TValueSetterRow {"ClockMinutes", [](TZELFile& d, uint8_t v) { d.SetClockMinutes(v); }, 8186, 0, 59, true, false},
                    TValueSetterRow {"ClockHours", [](TZELFile& d, uint8_t v) { d.SetClockHours(v); }, 8187, 0, 23, true, false},
                    TValueSetterRow {"ClockWeekday", [](TZELFile& d, uint8_t v) { d.SetClockWeekday(v); }, 8188, 1, 7, false, false},
                    TValueSetterRow {"ClockDay", [](TZELFile& d, uint8_t v) { d.SetClockDay(v); }, 8189, 1, 31, true, true},
                    TValueSetterRow {"ClockMonth", [](TZELFile& d, uint8_t v) { d.SetClockMonth(v); }, 8190, 1, 12, true, false},
                    TValueSetterRow {"ClockYear", [](TZELFile& d, uint8_t v) { d.SetClockYear(v); }, 8191, 0, 99, true, false}),
    RowName());

using ClockTest = DocumentFixture;

TEST_F(ClockTest, SecondsKeepTheirTopBit)
{
    SetImageByte(8185, 0x80);
    Document.SetClockSeconds(59);
    // Bit 7 planted alone survives, and the BCD 0x59 joins it to make 0xD9.
    EXPECT_EQ(Byte(8185), 0xD9);
}

TEST_F(ClockTest, DayKeepsTheClockFunctionFlag)
{
    // 0x85 has bit 7 set. Day 12 becomes 0x12 with that bit kept, giving 0x92. The flag follows
    // bit 7 alone, so 0x7F reads false.
    SetImageByte(8189, 0x85);
    Document.SetClockDay(12);
    EXPECT_EQ(Byte(8189), 0x92);
    EXPECT_TRUE(Document.GetClockFunctionFlag());
    SetImageByte(8189, 0x7F);
    EXPECT_FALSE(Document.GetClockFunctionFlag());
}

TEST_F(ClockTest, ControlByteTakesAnyValueRaw)
{
    // There is no range check: both 0xFF and 0x00 are stored unchanged at 8184, the byte just
    // before the clock seconds.
    Document.SetClockControl(0xFF);
    EXPECT_EQ(Byte(8184), 0xFF);
    Document.SetClockControl(0x00);
    EXPECT_EQ(Byte(8184), 0x00);
}

struct TDateGetterRow {
    const char* Name;
    std::function<uint8_t(const TZELFile&)> Get;
    int32_t Offset;
};

class DateGetterTest : public DocumentFixture, public testing::WithParamInterface<TDateGetterRow> {};

TEST_P(DateGetterTest, ReadsBcdWithoutCheckingTheNibbles)
{
    // Each byte decodes as high nibble * 10 + low nibble, with no check that a nibble is below 10.
    // So 0x0A gives 0 * 10 + 10 = 10, and 0xFF gives 15 * 10 + 15 = 165.
    const std::pair<uint8_t, uint8_t> cases[] = {{0x00, 0}, {0x31, 31}, {0x99, 99}, {0x0A, 10}, {0xFF, 165}};
    for (const auto& [byte, value] : cases) {
        SetImageByte(GetParam().Offset, byte);
        EXPECT_EQ(GetParam().Get(Document), value) << int(byte);
    }
}

INSTANTIATE_TEST_SUITE_P(Getters, DateGetterTest,
                         testing::Values(TDateGetterRow {"Day", [](const TZELFile& d) { return d.GetDateDay(); }, 6813},
                                         TDateGetterRow {"Month", [](const TZELFile& d) { return d.GetDateMonth(); }, 6814},
                                         TDateGetterRow {"Year", [](const TZELFile& d) { return d.GetDateYear(); }, 6815}),
                         RowName());

using ConstantFormatTest = DocumentFixture;

TEST_F(ConstantFormatTest, TwoBitCodesFromTheLowBitsUp)
{
    // Each byte from 6796 holds four two-bit codes, so index 20 lies in byte 6796 + 20 / 4 = 6801.
    // 0xE4 holds the codes 0, 1 and 2 from bit 0 up for indices 20 to 22. Its top pair is all
    // ones, and the test expects 0 for index 23.
    SetImageByte(6796 + 5, 0xE4);
    EXPECT_EQ(Document.GetConstantFormat(20), 0);
    EXPECT_EQ(Document.GetConstantFormat(21), 1);
    EXPECT_EQ(Document.GetConstantFormat(22), 2);
    EXPECT_EQ(Document.GetConstantFormat(23), 0);
    // Indices 19 and 24 lie in the neighbouring bytes, which are still 0 in a new document.
    EXPECT_EQ(Document.GetConstantFormat(19), 0);
    EXPECT_EQ(Document.GetConstantFormat(24), 0);
}

TEST_F(ConstantFormatTest, LastIndexReadsTheLastByteAndBeyondIsRejected)
{
    // Byte 6807 = 6796 + 11 holds indices 44 to 47. 0x90 has 10 in bits 7-6 and 01 in bits 5-4,
    // giving 2 for index 47 and 1 for index 46. Index 48 would need a thirteenth byte and is
    // rejected, as is -1.
    SetImageByte(6807, 0x90);
    EXPECT_EQ(Document.GetConstantFormat(47), 2);
    EXPECT_EQ(Document.GetConstantFormat(46), 1);
    EXPECT_THROW(Document.GetConstantFormat(48), EZELFileInvalidIndex);
    EXPECT_THROW(Document.GetConstantFormat(-1), EZELFileInvalidIndex);
}

TEST_F(DocumentFixture, ProgramNumberIsALittleEndianWord)
{
    // Low byte first, so 0x34 then 0x12 read as 0x1234 = 4660. 0xFFFF reads as 65535, so the word
    // is unsigned.
    SetImageByte(6790, 0x34);
    SetImageByte(6791, 0x12);
    EXPECT_EQ(Document.GetProgramNumber(), 4660);
    SetImageByte(6790, 0xFF);
    SetImageByte(6791, 0xFF);
    EXPECT_EQ(Document.GetProgramNumber(), 65535);
}

// The simulator writes the number into a bare image; the document and the
// region map must find it in the same two bytes.
TEST_F(DocumentFixture, ImageProgramNumberIsTheDocumentsNumberInRegion14)
{
    TZELImage image {};
    Document.GetImage(image);
    // Keeps a copy so that CompareImages can report which regions the write touched.
    const TZELImage before = image;
    SetImageProgramNumber(image, 4660);
    EXPECT_EQ(ImageProgramNumber(image), 4660);
    EXPECT_EQ(image[6790], 0x34);
    EXPECT_EQ(image[6791], 0x12);
    Document.SetImage(image);
    EXPECT_EQ(Document.GetProgramNumber(), 4660);
    TRegionFlags onlyNumber {};
    // Only the ZELRegionType flag may differ, so writing the number changes nothing in any other
    // region.
    onlyNumber[ZELRegionType] = true;
    EXPECT_EQ(CompareImages(before, image), onlyNumber);
}

} // namespace
