/*
 * Checks the default document that NewDocument builds, byte for byte, together with its field
 * defaults, its line offsets and the checksum of its 8192-byte image. It also checks that every
 * operation on an empty document raises EZELFileEmpty. ExpectedNewDocument writes the expected
 * 17847 bytes from its own table, and HoldsTheDefaultBytes compares them with what NewDocument
 * builds. The image tests show three things: UpdateChecksum stores at 8183 a byte that makes the
 * XOR of all image bytes zero, SetImage replaces only the first 8192 bytes, and each exception
 * class carries a fixed message.
 */
#include "document/ZELFile.h"

#include "tests/common/ProgramFileBytes.h"
#include "tests/common/RowName.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace {


// One run of expected bytes. Bytes is copied Repeat times back to back from Offset, so {6912,
// eight bytes, 16} fills 6912 to 7039.
struct TFill {
    int32_t Offset;
    std::vector<uint8_t> Bytes;
    int Repeat;
};

// The default document written out byte by byte from its table, apart from
// the code that builds it.
std::string ExpectedNewDocument()
{
    // Any byte not set below stays zero.
    std::string bytes(17847, '\0');
    // Fills first to last inclusive with blanks, so blanks(4096, 5119) covers 1024 bytes.
    const auto blanks = [&](int32_t first, int32_t last) { bytes.replace(first, last - first + 1, last - first + 1, ' '); };
    blanks(4096, 5119);
    blanks(5120, 6687);
    blanks(6816, 6831);
    blanks(8192, 13128);
    const TFill fills[] = {
        {6784, {0xD6, 0x2E, 0x3A, 0x2F, 0x9E, 0x2F}, 1},
        {6792, {0x0F, 0x0F, 0x0F}, 1},
        {6796, {0, 0, 0, 0, 0, 0, 0, 0, 0x55, 0x55, 0x55, 0x55}, 1},
        {6912, {0, 0, 0x10, 0, 0, 0, 0, 0}, 16},
        {7040, {0, 0, 0, 0, 0, 0, 0, 0x20}, 16},
        {8160, {0x0F, 0x0F, 0x0F, 0x80}, 1},
        {8182, {0x50}, 1},
        {13129, {32, 32}, 1},
        {17843, {0x1C, 0x1C, 0x30, 0x30}, 1},
    };
    for (const TFill& fill : fills)
        for (int i = 0; i < fill.Repeat; ++i)
            std::copy(fill.Bytes.begin(), fill.Bytes.end(), bytes.begin() + fill.Offset + i * static_cast<int32_t>(fill.Bytes.size()));
    // Writes the empty lines as CR LF pairs: 2048 in group 0 from 13131 to 17226, 304 in group 1
    // up to 17834, then three in group 2 from 17837 up to the trailer at 17843.
    for (int32_t pos = 13131; pos < 17843; pos += 2) {
        // Skips 17835 and 17836, which hold the port and mode characters and stay zero in a new
        // document.
        if (pos == 17835)
            pos += 2;
        bytes[static_cast<std::size_t>(pos)] = '\r';
        bytes[static_cast<std::size_t>(pos + 1)] = '\n';
    }
    return bytes;
}

class NewDocumentTest : public testing::Test {
protected:
    void SetUp() override { Document.NewDocument(); }
    TZELFile Document;
};

TEST_F(NewDocumentTest, HoldsTheDefaultBytes)
{
    EXPECT_FALSE(Document.IsEmpty());
    ASSERT_EQ(Document.Size(), 17847);
    EXPECT_EQ(DocumentBytes(Document), ExpectedNewDocument());
}

TEST_F(NewDocumentTest, FieldsReadTheirDefaults)
{
    EXPECT_EQ(Document.GetTitleText(), "");
    EXPECT_EQ(Document.GetTypeText(), "");
    EXPECT_EQ(Document.GetWeekdayText(), "");
    EXPECT_EQ(Document.GetProgramNumber(), 0);
    // Both counts come from bytes 13129 and 13130, each 32 in the table.
    EXPECT_EQ(Document.GetInputCount(), 32);
    EXPECT_EQ(Document.GetOutputCount(), 32);
    EXPECT_EQ(Document.GetDateDay(), 0);
    EXPECT_EQ(Document.GetConstantFormat(0), 0);
    EXPECT_EQ(Document.GetConstantFormat(31), 0);
    // The twelve bytes from 6796 hold the display formats of 48 constants, four per byte. The
    // eight zero bytes give format 0 to constants 0 to 31, and the four 0x55 bytes give format 1
    // to constants 32 to 47.
    EXPECT_EQ(Document.GetConstantFormat(32), 1);
    EXPECT_EQ(Document.GetConstantFormat(47), 1);
    EXPECT_FALSE(Document.GetClockFunctionFlag());
}

TEST_F(NewDocumentTest, LineOffsetsFollowTheEmptyLines)
{
    EXPECT_EQ(Document.LineOffset(0, 0), 13131);
    EXPECT_EQ(Document.LineOffset(0, 1), 13133);
    // Each empty line takes two bytes, so 13131 + 2 * 2047 = 17225.
    EXPECT_EQ(Document.LineOffset(0, 2047), 17225);
    EXPECT_EQ(Document.LineOffset(1, 0), 17227);
    EXPECT_EQ(Document.LineOffset(1, 303), 17833);
    // Group 1 ends at 17835, and group 2 starts two bytes later, past the port and mode
    // characters.
    EXPECT_EQ(Document.LineOffset(2, 0), 17837);
    EXPECT_EQ(Document.LineOffset(2, 1), 17839);
    EXPECT_EQ(Document.LineOffset(2, 2), 17841);
    // Group 2 has three lines and there are three groups, so index 3 in either place is rejected,
    // and so is any negative index.
    EXPECT_THROW(Document.LineOffset(2, 3), EZELFileInvalidIndex);
    EXPECT_THROW(Document.LineOffset(3, 0), EZELFileInvalidIndex);
    EXPECT_THROW(Document.LineOffset(0, -1), EZELFileInvalidIndex);
}

TEST_F(NewDocumentTest, ChecksumOfTheDefaultImage)
{
    TZELImage image {};
    Document.GetImage(image);
    // The checksum byte of a new document stays zero until UpdateChecksum runs.
    EXPECT_EQ(image[8183], 0x00);
    Document.UpdateChecksum();
    Document.GetImage(image);
    EXPECT_EQ(image[8183], 0x8C);
    // Once the checksum is stored, the XOR over all 8192 image bytes is zero. A second
    // UpdateChecksum gives the same byte, so the stored checksum does not enter its own sum.
    EXPECT_EQ(std::accumulate(image.begin(), image.end(), 0, std::bit_xor<int>()), 0);
    Document.UpdateChecksum();
    Document.GetImage(image);
    EXPECT_EQ(image[8183], 0x8C);
}

TEST_F(NewDocumentTest, ChecksumCoversEveryImageByteButItself)
{
    TZELImage image {};
    Document.GetImage(image);
    image[0] = 0x01;
    image[8191] = 0x10;
    image[8183] = 0xFF;
    Document.SetImage(image);
    Document.UpdateChecksum();
    Document.GetImage(image);
    // Byte 0 goes from 0x00 to 0x01 and byte 8191 from 0x00 to 0x10, so the XOR of the other bytes
    // changes by 0x01 ^ 0x10. The 0xFF written at 8183 has no effect.
    EXPECT_EQ(image[8183], 0x8C ^ 0x01 ^ 0x10);
}

TEST_F(NewDocumentTest, SetImageTakesTheChecksumAsItComesAndLeavesTheRest)
{
    TZELImage image {};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 7);
    image[8183] = 0x5A;
    const std::string before = DocumentBytes(Document);
    Document.SetImage(image);
    TZELImage readBack {};
    Document.GetImage(readBack);
    EXPECT_EQ(readBack, image);
    // SetImage keeps 0x5A at 8183 without recomputing it, and leaves every byte from 8192 on
    // untouched.
    EXPECT_EQ(DocumentBytes(Document).substr(8192), before.substr(8192));
}

TEST_F(NewDocumentTest, NewDocumentReplacesAChangedOne)
{
    Document.SetTitleText("Anlage");
    Document.SetModemLine(0, "ATZ");
    Document.UpdateChecksum();
    // NewDocument discards the title, the modem line and the checksum, and resets the line offsets
    // too.
    Document.NewDocument();
    EXPECT_EQ(DocumentBytes(Document), ExpectedNewDocument());
    EXPECT_EQ(Document.LineOffset(2, 1), 17839);
}

TEST_F(NewDocumentTest, ClearEmptiesAndIsHarmlessTwice)
{
    Document.Clear();
    EXPECT_TRUE(Document.IsEmpty());
    EXPECT_EQ(Document.Size(), 0);
    // A second Clear on an already empty document raises nothing.
    Document.Clear();
    EXPECT_TRUE(Document.IsEmpty());
}

// Every operation that needs a document, given arguments that would also be
// wrong otherwise: emptiness is checked first.
struct TEmptyRow {
    const char* Name;
    // Call gets an empty document and must raise EZELFileEmpty. Several rows also pass a bad
    // index, value or length, to show that emptiness is checked before the arguments.
    std::function<void(TZELFile&)> Call;
};

class EmptyDocumentTest : public testing::TestWithParam<TEmptyRow> {};

TEST_P(EmptyDocumentTest, RaisesEmpty)
{
    TZELFile document;
    EXPECT_TRUE(document.IsEmpty());
    EXPECT_THROW(GetParam().Call(document), EZELFileEmpty);
    // The failing call must not leave a partial document behind.
    EXPECT_TRUE(document.IsEmpty());
}

// Shared buffer for the GetImage and SetImage rows. Its contents never matter, since those calls
// are expected to raise first.
TZELImage gImage {};

INSTANTIATE_TEST_SUITE_P(
    Operations, EmptyDocumentTest,
    testing::Values(TEmptyRow {"GetImage", [](TZELFile& d) { d.GetImage(gImage); }},
                    TEmptyRow {"SetImage", [](TZELFile& d) { d.SetImage(gImage); }},
                    TEmptyRow {"UpdateChecksum", [](TZELFile& d) { d.UpdateChecksum(); }},
                    TEmptyRow {"SetLcdTextF", [](TZELFile& d) { d.SetLcdTextF(0, ""); }},
                    TEmptyRow {"SetLcdTextFBadIndex", [](TZELFile& d) { d.SetLcdTextF(99, ""); }},
                    TEmptyRow {"SetOperandTextTooLong", [](TZELFile& d) { d.SetOperandText(0, std::string(99, 'x')); }},
                    TEmptyRow {"SetTitleText", [](TZELFile& d) { d.SetTitleText(""); }},
                    TEmptyRow {"GetTitleText", [](TZELFile& d) { d.GetTitleText(); }},
                    TEmptyRow {"GetTypeText", [](TZELFile& d) { d.GetTypeText(); }},
                    TEmptyRow {"GetWeekdayText", [](TZELFile& d) { d.GetWeekdayText(); }},
                    TEmptyRow {"GetProgramNumber", [](TZELFile& d) { d.GetProgramNumber(); }},
                    TEmptyRow {"GetConstantFormatBadIndex", [](TZELFile& d) { d.GetConstantFormat(99); }},
                    TEmptyRow {"GetDateMonth", [](TZELFile& d) { d.GetDateMonth(); }},
                    TEmptyRow {"SetDateDayBadValue", [](TZELFile& d) { d.SetDateDay(0); }},
                    TEmptyRow {"SetClockControl", [](TZELFile& d) { d.SetClockControl(0); }},
                    TEmptyRow {"SetClockWeekdayBadValue", [](TZELFile& d) { d.SetClockWeekday(9); }},
                    TEmptyRow {"GetClockFunctionFlag", [](TZELFile& d) { d.GetClockFunctionFlag(); }},
                    TEmptyRow {"GetInputCount", [](TZELFile& d) { d.GetInputCount(); }},
                    TEmptyRow {"GetOutputCount", [](TZELFile& d) { d.GetOutputCount(); }},
                    TEmptyRow {"SetModemLineBadIndex", [](TZELFile& d) { d.SetModemLine(5, ""); }},
                    TEmptyRow {"SetPortChar", [](TZELFile& d) { d.SetPortChar('1'); }},
                    TEmptyRow {"SetModeChar", [](TZELFile& d) { d.SetModeChar('A'); }},
                    TEmptyRow {"LineOffset", [](TZELFile& d) { d.LineOffset(0, 0); }},
                    TEmptyRow {"SaveToFile", [](TZELFile& d) { d.SaveToFile("/nonexistent/x.ZEL"); }}),
    RowName());

struct TMessageRow {
    const char* Name;
    std::function<void()> Raise;
    const char* Message;
};

class ExceptionMessageTest : public testing::TestWithParam<TMessageRow> {};

TEST_P(ExceptionMessageTest, CarriesItsFixedText)
{
    try {
        GetParam().Raise();
        // Reached only if Raise returns normally.
        FAIL() << "nothing raised";
    } catch (const EZELFile& error) {
        // what() of a default-constructed exception gives its fixed German text.
        EXPECT_STREQ(error.what(), GetParam().Message);
    }
}

template <typename E>
std::function<void()> Raiser()
{
    // Each call builds the exception with its default constructor, so the test sees the message it
    // carries without any detail.
    return [] { throw E(); };
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ExceptionMessageTest,
    testing::Values(TMessageRow {"Empty", Raiser<EZELFileEmpty>(), "ZEL-Datei ist leer."},
                    TMessageRow {"CouldNotOpen", Raiser<EZELFileCouldNotOpen>(), "ZEL-Datei konnte nicht geöffnet werden."},
                    TMessageRow {"CouldNotCreate", Raiser<EZELFileCouldNotCreate>(), "ZEL-Datei konnte nicht erzeugt werden."},
                    TMessageRow {"CouldNotRead", Raiser<EZELFileCouldNotRead>(), "ZEL-Datei konnte nicht gelesen werden."},
                    TMessageRow {"CouldNotWrite", Raiser<EZELFileCouldNotWrite>(), "ZEL-Datei konnte nicht geschrieben werden."},
                    TMessageRow {"InvalidFormat", Raiser<EZELFileInvalidFormat>(), "ZEL-Datei hat ein ungültiges Format."},
                    TMessageRow {"InvalidIndex", Raiser<EZELFileInvalidIndex>(), "Es wurde ein ungültiger Index angegeben."},
                    TMessageRow {"InvalidValue", Raiser<EZELFileInvalidValue>(), "Es wurde ein ungültiger Wert angegeben."},
                    TMessageRow {"TextTooLong", Raiser<EZELFileTextTooLong>(), "Der angegebene Text ist zu lang."}),
    RowName());

} // namespace
