/*
 * Checks how status rows are named from a document and filled from a status block. Each case
 * starts from a new document with a weekday text, sets bytes of the block or of the document
 * image, and passes the rows from StatusRowNames through UpdateStatusRows. The cases rely on this
 * block layout: one bit per input from byte 0, outputs from byte 4, markers from byte 8, flags
 * from byte 24, counter states from byte 28 and timer states from byte 30. Counters, timers and
 * constants are low-byte-first words starting at bytes 32, 64 and 96.
 */
#include "status/StatusRows.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Document offsets of the input and output counts in a program file.
constexpr std::size_t InputCountOffset = 13129;
// SetCounts writes these two offsets into the saved file, so they index the file's bytes and not
// the image.
constexpr std::size_t OutputCountOffset = 13130;
// Image bytes of the constant display formats and of the clock-function flag.
constexpr std::size_t ConstantFormats = 6796;
// ChangeImage writes into the image at these offsets; the format bytes hold two bits per constant,
// with K01 in the lowest pair.
constexpr std::size_t ClockDay = 8189;

class StatusRowsTest : public ::testing::Test {
protected:
    // Every row call needs a prepared document, and EmptyDocumentRaisesEmpty shows that an
    // unprepared one throws. The weekday text gives two characters per day number, so day 2 reads
    // Mo and day 7 reads Sa.
    StatusRowsTest()
    {
        Document.NewDocument();
        Document.SetWeekdayText("--SoMoDiMiDoFrSa");
    }

    // The whole image is read and written back, so only the one byte differs from the current
    // document.
    void ChangeImage(std::size_t offset, uint8_t value)
    {
        TZELImage image {};
        Document.GetImage(image);
        image[offset] = value;
        Document.SetImage(image);
    }

    // Program files carry the counts; they have no setter of their own.
    void SetCounts(uint8_t inputs, uint8_t outputs)
    {
        // Saves, patches the two count bytes and reloads; the document only sees the new counts
        // after the reload.
        const std::string file = Folder.Path("COUNTS.ZEL");
        Document.SaveToFile(file);
        std::string bytes = ReadFileBytes(file);
        bytes[InputCountOffset] = static_cast<char>(inputs);
        bytes[OutputCountOffset] = static_cast<char>(outputs);
        WriteFileBytes(file, bytes);
        Document.LoadFromFile(file);
    }

    // Same order as a refresh: names first, then values from the block.
    std::vector<TStatusRow> Updated(TStatusKind kind)
    {
        std::vector<TStatusRow> rows = StatusRowNames(kind, Document);
        UpdateStatusRows(rows, kind, Block, Document);
        return rows;
    }

    // Stores the low byte first, so SetWord(34, 42) puts 42 in byte 34 and 0 in byte 35.
    void SetWord(std::size_t offset, uint16_t value)
    {
        Block[offset] = static_cast<uint8_t>(value & 0xFF);
        Block[offset + 1] = static_cast<uint8_t>(value >> 8);
    }

    TTempFolder Folder;
    TZELFile Document;
    TStatusBlock Block {};
};

// One case per kind: a few names checked by row index, the row count, whether rows carry a value,
// and the image index every fresh row starts with.
struct TNamesCase {
    const char* Name;
    TStatusKind Kind;
    std::vector<std::pair<std::size_t, std::string>> Names; // row index and name
    std::size_t Count;
    bool HasValue;
    int ImageIndex;
};

// Lets gtest show a failing case by its name instead of its bytes.
void PrintTo(const TNamesCase& row, std::ostream* out)
{
    *out << row.Name;
}

class StatusRowNamesTest : public StatusRowsTest, public ::testing::WithParamInterface<TNamesCase> {};

TEST_P(StatusRowNamesTest, CreatesTheKindsRows)
{
    const TNamesCase& expected = GetParam();
    const std::vector<TStatusRow> rows = StatusRowNames(expected.Kind, Document);
    ASSERT_EQ(rows.size(), expected.Count);
    for (const auto& [index, name] : expected.Names)
        EXPECT_EQ(rows[index].Name, name);
    for (const TStatusRow& row : rows) {
        EXPECT_EQ(row.HasValue, expected.HasValue);
        // Before any update, every row that carries a value holds the same placeholder text.
        EXPECT_EQ(row.Value, expected.HasValue ? "WW.00:00" : "");
        EXPECT_EQ(row.ImageIndex, expected.ImageIndex);
        EXPECT_FALSE(row.On);
    }
}

// Constants run K01 to K16, then KC01 to KC16, then KT01 to KT16, which makes 48 rows with KT01 at
// row 32.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StatusRowNamesTest,
    ::testing::Values(
        TNamesCase {"Inputs", skInput, {{0, "I01"}, {8, "I09"}, {31, "I32"}}, 32, false, StatusNoImage},
        TNamesCase {"Outputs", skOutput, {{0, "O01"}, {31, "O32"}}, 32, false, StatusNoImage},
        TNamesCase {"Markers", skMarker, {{0, "M001"}, {99, "M100"}, {127, "M128"}}, 128, false, StatusNoImage},
        TNamesCase {"Flags", skFlag, {{0, "F01"}, {31, "F32"}}, 32, false, StatusNoImage},
        TNamesCase {"Counters", skCounter, {{0, "C01"}, {15, "C16"}}, 16, true, StatusNoImage},
        TNamesCase {"Timers", skTimer, {{0, "T01"}, {15, "T16"}}, 16, true, StatusNoImage},
        TNamesCase {"Constants", skConstant, {{0, "K01"}, {15, "K16"}, {16, "KC01"}, {32, "KT01"}, {47, "KT16"}}, 48,
                    true, StatusConstantImageIndex}),
    [](const ::testing::TestParamInfo<TNamesCase>& info) { return info.param.Name; });

TEST_F(StatusRowsTest, FirstAndLastInputOn)
{
    // Bit 0 of byte 0 is I01 and bit 7 of byte 3 is I32; an input that is on shows image 1, and
    // one that is off shows image 0.
    Block[0] = 0x01;
    Block[3] = 0x80;
    const auto rows = Updated(skInput);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool on = i == 0 || i == 31;
        EXPECT_EQ(rows[i].On, on) << rows[i].Name;
        EXPECT_EQ(rows[i].ImageIndex, on ? 1 : 0) << rows[i].Name;
    }
}

TEST_F(StatusRowsTest, NoInputsGiveNoRows)
{
    SetCounts(0, 0);
    EXPECT_TRUE(StatusRowNames(skInput, Document).empty());
    EXPECT_TRUE(StatusRowNames(skOutput, Document).empty());
}

TEST_F(StatusRowsTest, CountsAbove32ReadTheNextRegion)
{
    // With 40 inputs the rows run past the four input bytes, so I33 is bit 0 of byte 4, where O01
    // sits. In the same way O33 is bit 0 of byte 8, the first marker bit.
    SetCounts(40, 33);
    Block[4] = 0x01; // O01, read as I33
    Block[8] = 0x01; // M001, read as O33
    const auto inputs = Updated(skInput);
    ASSERT_EQ(inputs.size(), 40u);
    EXPECT_EQ(inputs[32].Name, "I33");
    EXPECT_TRUE(inputs[32].On);
    EXPECT_FALSE(inputs[33].On);
    const auto outputs = Updated(skOutput);
    ASSERT_EQ(outputs.size(), 33u);
    EXPECT_TRUE(outputs[32].On);
    EXPECT_EQ(outputs[32].ImageIndex, 3);
}

TEST_F(StatusRowsTest, MarkersAndFlagsUseTheirOwnBytes)
{
    // Byte 23 bit 7 is the 128th marker bit (8 + 15 bytes in), and byte 24 bit 1 is the second
    // flag.
    Block[23] = 0x80;
    Block[24] = 0x02;
    EXPECT_TRUE(Updated(skMarker)[127].On);
    EXPECT_EQ(Updated(skMarker)[127].ImageIndex, 5);
    EXPECT_TRUE(Updated(skFlag)[1].On);
    EXPECT_EQ(Updated(skFlag)[1].ImageIndex, 7);
    EXPECT_FALSE(Updated(skFlag)[0].On);
}

TEST_F(StatusRowsTest, CountersShowStateAndNumber)
{
    // Byte 28 bit 1 is C02's state, and C02's number is the word at 34, shown with five digits.
    Block[28] = 0x02;
    SetWord(32 + 2, 42);
    const auto rows = Updated(skCounter);
    EXPECT_EQ(rows[0].Value, "00000");
    EXPECT_FALSE(rows[0].On);
    EXPECT_EQ(rows[0].ImageIndex, 8);
    EXPECT_EQ(rows[1].Value, "00042");
    EXPECT_TRUE(rows[1].On);
    EXPECT_EQ(rows[1].ImageIndex, 9);
}

TEST_F(StatusRowsTest, ClockFlagTurnsOnlyT16IntoWeekdayTime)
{
    // Byte 31 bit 7 is T16's state; the words at 92 and 94 belong to T15 and T16.
    Block[31] = 0x80;
    SetWord(64 + 28, 65535);
    SetWord(64 + 30, 65535);
    auto rows = Updated(skTimer);
    // Without the clock flag a timer word counts tenths of a second, so 65535 reads as 6553.5s.
    EXPECT_EQ(rows[14].Value, "6553.5s");
    EXPECT_EQ(rows[15].Value, "6553.5s");
    EXPECT_TRUE(rows[15].On);
    EXPECT_EQ(rows[15].ImageIndex, 11);
    EXPECT_EQ(rows[0].Value, "0000.0s");
    ChangeImage(ClockDay, 0x80);
    rows = Updated(skTimer);
    EXPECT_EQ(rows[14].Value, "6553.5s");
    // With the flag, 65535 splits into fields from the top: day 7 gives Sa, and the fields 3, 15,
    // 7 and 15 give 315:715.
    EXPECT_EQ(rows[15].Value, "Sa.315:715");
}

TEST_F(StatusRowsTest, ConstantsFollowTheirDisplayFormats)
{
    // Two bits per constant from the lowest pair: code 3 for K01, code 2 (weekday and time) for
    // K02, code 1 (seconds) for K03; K04 keeps code 0.
    ChangeImage(ConstantFormats, 0x03 | 0x02 << 2 | 0x01 << 4); // K01 code 3, K02 weekday, K03 seconds
    SetWord(96, 1234);
    // Day 2 in the top three bits reads Mo, and the following fields 1, 2, 3 and 4 give 12:34.
    SetWord(98, 2 << 13 | 1 << 11 | 2 << 7 | 3 << 4 | 4);
    SetWord(100, 1234);
    SetWord(102, 1234);
    // Byte 190 is 96 + 2 × 47, the word of the 48th constant, KT16.
    SetWord(190, 0x0102);
    const auto rows = Updated(skConstant);
    // Format code 3 shows the same five digits as code 0 does for K04.
    EXPECT_EQ(rows[0].Value, "01234");
    EXPECT_EQ(rows[1].Value, "Mo.12:34");
    EXPECT_EQ(rows[2].Value, "0123.4s");
    EXPECT_EQ(rows[3].Value, "01234");
    EXPECT_EQ(rows[47].Name, "KT16");
    EXPECT_EQ(rows[47].Value, "0025.8s"); // 258 tenths; KT constants are seconds in a new document
    for (const TStatusRow& row : rows)
        EXPECT_EQ(row.ImageIndex, StatusConstantImageIndex);
}

TEST_F(StatusRowsTest, UpdatesKeepTheNames)
{
    // Two updates with every byte set must not rename any row, so names come only from
    // StatusRowNames.
    auto rows = StatusRowNames(skTimer, Document);
    Block.fill(0xFF);
    UpdateStatusRows(rows, skTimer, Block, Document);
    UpdateStatusRows(rows, skTimer, Block, Document);
    EXPECT_EQ(rows[0].Name, "T01");
    EXPECT_EQ(rows[15].Name, "T16");
}

TEST_F(StatusRowsTest, EmptyDocumentRaisesEmpty)
{
    TZELFile empty;
    // A document that was never given NewDocument makes row building throw.
    EXPECT_THROW(StatusRowNames(skInput, empty), EZELFileEmpty);
}

// Raw values are the state bit or the word as the block holds it; the unit
// follows the value format of each row.
TEST_F(StatusRowsTest, RawValuesAndUnitsFollowTheRowsFormat)
{
    // Raw holds the plain bit for inputs and the unchanged word for counters, timers and
    // constants, even where the text shows a weekday time.
    Block[0] = 0x02;                           // I02 on
    SetWord(32 + 2 * 3, 65535);                // C04
    SetWord(64 + 2 * 15, 0xE000);              // T16
    SetWord(96 + 2 * 1, 4321);                 // K02
    ChangeImage(ClockDay, 0x80);
    ChangeImage(ConstantFormats, 0x02 << 2);   // K02 weekday and time

    const auto inputs = Updated(skInput);
    const auto counters = Updated(skCounter);
    const auto timers = Updated(skTimer);
    const auto constants = Updated(skConstant);

    EXPECT_EQ(inputs[0].Raw, 0);
    EXPECT_EQ(inputs[1].Raw, 1);
    EXPECT_STREQ(inputs[1].Unit, StatusUnitBit);
    EXPECT_EQ(counters[3].Raw, 65535);
    EXPECT_STREQ(counters[3].Unit, StatusUnitNumber);
    EXPECT_STREQ(timers[0].Unit, StatusUnitTenths);
    EXPECT_EQ(timers[15].Raw, 0xE000);
    EXPECT_STREQ(timers[15].Unit, StatusUnitWeekdayTime);
    EXPECT_EQ(constants[1].Raw, 4321);
    EXPECT_STREQ(constants[1].Unit, StatusUnitWeekdayTime);
    EXPECT_STREQ(constants[0].Unit, StatusUnitNumber);
}

} // namespace
