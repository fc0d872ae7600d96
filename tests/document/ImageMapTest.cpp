/*
 * Covers the image map. RegionName gives each region its display name, and RegionOfOffset maps an
 * image byte to its region through rows where the first matching row wins. CompareImages and
 * CompareProgram turn byte differences into one flag per region. A byte outside every region never
 * raises a flag, and in byte 8189 only the top bit counts. CompareProgram also flags the type
 * region when the type text differs, compares that text exactly, and throws EZELFileEmpty for an
 * empty document.
 */
#include "document/ImageMap.h"
#include "document/RegionItems.h"

#include "tests/common/RowName.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RegionNameTest, NamesInRegionOrder)
{
    const char* names[ZELRegionCount] = {
        "Anweisungsliste (AWL)", "Text (Normalanzeige)",   "LCD-Text (F01-F32)",     "PRN-Text (F01-F32)",
        "LCD-Text (K01-K16)",    "LCD-Text (KC01-KC16)",   "LCD-Text (KT01-KT16)",   "Faktor- / Offsetwerte",
        "Konstante K01-K16",     "Konstante KC01-KC16",    "Konstante KT01-KT16",    "Vektor V1..V3 / SMS",
        "Analog- / Betriebsart", "RS485 / Drucker / Modem", "Type / Version / Nummer", "Datum / Uhrfunktion",
    };
    for (int region = 0; region < ZELRegionCount; ++region)
        EXPECT_EQ(RegionName(region), names[region]);
}

// One expected mapping; operator<< prints just the offset, so a failure names the byte.
struct TOffsetRow {
    int32_t Offset;
    int Region;
};

std::ostream& operator<<(std::ostream& os, const TOffsetRow& row)
{
    return os << row.Offset;
}

class RegionOfOffsetTest : public testing::TestWithParam<TOffsetRow> {};

// Order decides where rows overlap. 6790 and 6791 map to 14, and 6792, 6793, 6794 and 6795 are
// single bytes of 8, 9, 10 and 12. After them, 6796–6799 is region 8 again and 6800–6803 is region
// 9.
TEST_P(RegionOfOffsetTest, FirstMatchingRowWins)
{
    EXPECT_EQ(RegionOfOffset(GetParam().Offset), GetParam().Region);
}

// The edges of every range, and the single bytes that rows 8 and 9 take out
// of the factor and offset area.
INSTANTIATE_TEST_SUITE_P(
    Offsets, RegionOfOffsetTest,
    testing::Values(TOffsetRow {0, 0}, TOffsetRow {4095, 0}, TOffsetRow {4096, 2}, TOffsetRow {5119, 2},
                    TOffsetRow {5120, 4}, TOffsetRow {5631, 4}, TOffsetRow {5632, 5}, TOffsetRow {6143, 5},
                    TOffsetRow {6144, 6}, TOffsetRow {6655, 6}, TOffsetRow {6656, 1}, TOffsetRow {6687, 1},
                    TOffsetRow {6688, 8}, TOffsetRow {6719, 8}, TOffsetRow {6720, 9}, TOffsetRow {6751, 9},
                    TOffsetRow {6752, 10}, TOffsetRow {6783, 10}, TOffsetRow {6784, 11}, TOffsetRow {6789, 11},
                    TOffsetRow {6790, 14}, TOffsetRow {6791, 14}, TOffsetRow {6792, 8}, TOffsetRow {6793, 9},
                    TOffsetRow {6794, 10}, TOffsetRow {6795, 12}, TOffsetRow {6796, 8}, TOffsetRow {6799, 8},
                    TOffsetRow {6800, 9}, TOffsetRow {6803, 9}, TOffsetRow {6804, 10}, TOffsetRow {6807, 10},
                    TOffsetRow {6808, 12}, TOffsetRow {6811, 12}, TOffsetRow {6812, 13}, TOffsetRow {6813, 15},
                    TOffsetRow {6831, 15}, TOffsetRow {6832, 3}, TOffsetRow {6911, 3}, TOffsetRow {6912, 7},
                    TOffsetRow {6916, 7}, TOffsetRow {6917, 13}, TOffsetRow {6918, 13}, TOffsetRow {6919, 7},
                    TOffsetRow {6925, 13}, TOffsetRow {6973, 13}, TOffsetRow {6974, 13}, TOffsetRow {6975, 7},
                    TOffsetRow {6980, 7}, TOffsetRow {6981, 13}, TOffsetRow {6982, 11}, TOffsetRow {6983, 7},
                    TOffsetRow {6988, 7}, TOffsetRow {6989, 11}, TOffsetRow {6990, 11}, TOffsetRow {6991, 7},
                    TOffsetRow {6997, 11}, TOffsetRow {6998, 7}, TOffsetRow {7167, 7}, TOffsetRow {7168, 3},
                    TOffsetRow {8159, 3}, TOffsetRow {8160, 8}, TOffsetRow {8161, 9}, TOffsetRow {8162, 10},
                    TOffsetRow {8163, 13}, TOffsetRow {8181, 13}, TOffsetRow {8182, 14}, TOffsetRow {8183, ZELRegionNone},
                    TOffsetRow {8184, ZELRegionNone}, TOffsetRow {8188, ZELRegionNone}, TOffsetRow {8189, 15},
                    TOffsetRow {8190, ZELRegionNone}, TOffsetRow {8191, ZELRegionNone}),
    [](const auto& info) { return "At" + std::to_string(info.param.Offset); });

TEST(RegionOfOffsetCoverageTest, OnlyChecksumAndClockBytesBelongNowhere)
{
    // 8189 is absent from this set because its top bit belongs to region 15.
    const std::set<int32_t> outside = {8183, 8184, 8185, 8186, 8187, 8188, 8190, 8191};
    for (int32_t offset = 0; offset < ZELImageSize; ++offset) {
        const int region = RegionOfOffset(offset);
        if (outside.count(offset))
            EXPECT_EQ(region, ZELRegionNone) << offset;
        else
            EXPECT_TRUE(region >= 0 && region < ZELRegionCount) << offset;
    }
}

// Flags with exactly the given regions set.
TRegionFlags Only(std::initializer_list<int> regions)
{
    TRegionFlags flags {};
    for (int region : regions)
        flags[static_cast<std::size_t>(region)] = true;
    return flags;
}

struct TDifferenceRow {
    const char* Name;
    int32_t Offset;
    uint8_t Mask;
    TRegionFlags Expected;
};

class CompareImagesTest : public testing::TestWithParam<TDifferenceRow> {};

TEST_P(CompareImagesTest, MarksTheRegionOfTheDifference)
{
    TZELImage a {};
    // Byte i holds i × 13 modulo 256, so the difference sits among varied, mostly non-zero bytes
    // rather than a blank image.
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<uint8_t>(i * 13);
    TZELImage b = a;
    // Only the masked bits differ, and both argument orders must give the same flags.
    b[static_cast<std::size_t>(GetParam().Offset)] ^= GetParam().Mask;
    EXPECT_EQ(CompareImages(a, b), GetParam().Expected);
    EXPECT_EQ(CompareImages(b, a), GetParam().Expected);
}

// At 8189 only bit 0x80 marks region 15. Flipping its other seven bits, the checksum byte or
// another clock byte marks nothing.
INSTANTIATE_TEST_SUITE_P(
    Differences, CompareImagesTest,
    testing::Values(TDifferenceRow {"Modem6981", 6981, 0x01, Only({13})},
                    TDifferenceRow {"Vector6982", 6982, 0x01, Only({11})},
                    TDifferenceRow {"Factor6983", 6983, 0x01, Only({7})},
                    TDifferenceRow {"NumberLow", 6790, 0xFF, Only({14})},
                    TDifferenceRow {"NumberHigh", 6791, 0x01, Only({14})},
                    TDifferenceRow {"ClockFunctionFlag", 8189, 0x80, Only({15})},
                    TDifferenceRow {"ClockDayBits", 8189, 0x7F, Only({})},
                    TDifferenceRow {"Checksum", 8183, 0xFF, Only({})},
                    TDifferenceRow {"ClockControl", 8184, 0xFF, Only({})},
                    TDifferenceRow {"ClockSeconds", 8185, 0xFF, Only({})},
                    TDifferenceRow {"ClockWeekday", 8188, 0xFF, Only({})},
                    TDifferenceRow {"ClockMonth", 8190, 0xFF, Only({})},
                    TDifferenceRow {"ClockYear", 8191, 0xFF, Only({})},
                    TDifferenceRow {"Instructions", 4095, 0x10, Only({0})},
                    TDifferenceRow {"PrinterText", 7168, 0x10, Only({3})}),
    RowName());

TEST(CompareImagesTest, SeveralDifferencesMarkEachRegionOnce)
{
    TZELImage a {};
    TZELImage b {};
    // Offsets 0, 1 and 2000 all lie in region 0, 6656 lies in region 1, and 8189's top bit is in
    // region 15, so three flags result from five differing bytes.
    for (int32_t offset : {0, 1, 2000, 6656, 8189})
        b[static_cast<std::size_t>(offset)] = 0xFF;
    EXPECT_EQ(CompareImages(a, b), Only({0, 1, 15}));
    EXPECT_EQ(CompareImages(a, a), Only({}));
}

class CompareProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        Document.NewDocument();
        // The type text is set before the checksum is updated and the image is read, so Image
        // matches the document exactly.
        Document.SetTypeText("ZEL-16/N V9.5");
        Document.UpdateChecksum();
        Document.GetImage(Image);
    }
    TZELFile Document;
    TZELImage Image {};
};

TEST_F(CompareProgramTest, SameImageAndTypeTextMarkNothing)
{
    EXPECT_EQ(CompareProgram(Image, "ZEL-16/N V9.5", Document), Only({}));
}

TEST_F(CompareProgramTest, DifferentTypeTextMarksTypeRegion)
{
    EXPECT_EQ(CompareProgram(Image, "ZEL-32/N V9.5", Document), Only({ZELRegionType}));
    // A trailing blank or an empty text counts as a different type text.
    EXPECT_EQ(CompareProgram(Image, "ZEL-16/N V9.5 ", Document), Only({ZELRegionType}));
    EXPECT_EQ(CompareProgram(Image, "", Document), Only({ZELRegionType}));
}

TEST_F(CompareProgramTest, ImageDifferencesAndTypeTextCombine)
{
    Image[5000] ^= 1;
    // Flipping only the low seven bits of 8189 is ignored, so only region 2 from offset 5000 is
    // marked.
    Image[8189] ^= 0x7F;
    EXPECT_EQ(CompareProgram(Image, "ZEL-16/N V9.5", Document), Only({2}));
    EXPECT_EQ(CompareProgram(Image, "ZEL-64/N", Document), Only({2, ZELRegionType}));
}

TEST(CompareProgramEmptyTest, EmptyDocumentRaises)
{
    TZELFile document;
    // An empty document is rejected rather than compared.
    EXPECT_THROW(CompareProgram(TZELImage {}, "", document), EZELFileEmpty);
}

} // namespace
