/*
 * Tests NumberedText, which writes a number's digits into a text template at a given column, and
 * BuildDefaultProgram, which fills a document from a settings list, a port number and a date. The
 * builder writes operand texts, LCD templates with their running numbers and extra bytes, the
 * normal text, weekday text, date, title, type text, port and mode characters and modem lines. It
 * leaves every other byte as NewDocument sets it and ends with an image whose bytes XOR to zero. A
 * settings line too long for its field throws EZELFileTextTooLong after the earlier fields are
 * written, with the later fields and the byte at 8183 left unwritten.
 */
#include "document/DefaultProgram.h"
#include "tests/common/DefaultSettings.h"
#include "tests/common/FixedClock.h"

#include "tests/common/DocumentFields.h"

#include <gtest/gtest.h>

#include <functional>

using namespace std::string_literals;

namespace {

// One NumberedText call and its result: Position is the 1-based column of the first digit written;
// TwoDigits writes two digits, otherwise only the units digit is written.
struct TNumberedCase {
    const char* Name;
    std::string Template;
    int Position;
    int Number;
    bool TwoDigits;
    std::string Expected;
};

class NumberedTextRule : public testing::TestWithParam<TNumberedCase> {};

TEST_P(NumberedTextRule, WritesDigitsAtPosition)
{
    const TNumberedCase& c = GetParam();
    EXPECT_EQ(NumberedText(c.Template, c.Position, c.Number, c.TwoDigits), c.Expected);
}

// Traced rows: "Taste X" at column 7 with 12 and one digit gives "Taste 2"; "ABC" at column 6 with
// 7 and two digits pads columns 4 and 5 with blanks and writes "07" into columns 6 and 7; an empty
// template gets 15 blanks before a single digit at column 16.
INSTANTIATE_TEST_SUITE_P(
    Templates, NumberedTextRule,
    testing::Values(TNumberedCase {"TwoDigitsAtEnd", "ANZEIGETEXT(FXX)", 14, 1, true, "ANZEIGETEXT(F01)"},
                    TNumberedCase {"LaterCharactersStay", "EDIT  KXX: XXXXX", 8, 16, true, "EDIT  K16: XXXXX"},
                    TNumberedCase {"OneDigitKeepsBlank", "Funktionstaste X", 16, 3, false, "Funktionstaste 3"},
                    TNumberedCase {"TwoDigitsReplaceBlank", "Funktionstaste X", 15, 11, true, "Funktionstaste11"},
                    TNumberedCase {"Seventy", "Merker      M0XX", 15, 70, true, "Merker      M070"},
                    TNumberedCase {"OneDigitTakesUnits", "Taste X", 7, 12, false, "Taste 2"},
                    TNumberedCase {"ShortTemplateTwoDigits", "ABC", 6, 7, true, "ABC  07"},
                    TNumberedCase {"ShortTemplateOneDigit", "ABC", 5, 7, false, "ABC 7"},
                    TNumberedCase {"EmptyTemplate", "", 16, 2, false, "               2"},
                    TNumberedCase {"BytesKept", "Z\x84hl/Alarmeing.X", 16, 1, false, "Z\x84hl/Alarmeing.1"}),
    [](const testing::TestParamInfo<TNumberedCase>& info) { return std::string(info.param.Name); });

class DefaultProgram : public testing::Test {
protected:
    // Every test of this fixture starts from a document built with the default settings, port 1
    // and the fixed date.
    void SetUp() override { BuildDefaultProgram(Document, DefaultSettings(), 1, Sunday5March2006); }
    TZELFile Document;
};

struct TOperandCase {
    const char* Name;
    int32_t Index;
    std::string Text;
};

class DefaultOperandText : public DefaultProgram, public testing::WithParamInterface<TOperandCase> {};

TEST_P(DefaultOperandText, IsNumberedFromItsSettingsLine)
{
    EXPECT_EQ(OperandText(Document, GetParam().Index), GetParam().Text);
}

// Operand indices run in blocks: 0–31 inputs, 32–63 outputs, 64–133 the 70 markers, then single
// operands, keys 142–153 with keys 11 and 12 first, 32 LED texts from 154, then F 192–223, C
// 224–239, T from 240, K 256–271, KC 272–287 and KT 288–303.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultOperandText,
    testing::Values(TOperandCase {"I01", 0, "Eingang      I01"}, TOperandCase {"I32", 31, "Eingang      I32"},
                    TOperandCase {"O01", 32, "Ausgang      O01"}, TOperandCase {"O32", 63, "Ausgang      O32"},
                    TOperandCase {"M001", 64, "Merker      M001"}, TOperandCase {"M070", 133, "Merker      M070"},
                    TOperandCase {"LcdDisplay", 134, "Ind. LCD-Anzeige"},
                    TOperandCase {"CountDirection", 139, "Z\x84hlrichtung C16"},
                    TOperandCase {"AlarmInput1", 140, "Z\x84hl/Alarmeing.1"},
                    TOperandCase {"AlarmInput2", 141, "Z\x84hl/Alarmeing.2"},
                    TOperandCase {"Key11", 142, "Funktionstaste11"}, TOperandCase {"Key12", 143, "Funktionstaste12"},
                    TOperandCase {"Key1", 144, "Funktionstaste 1"}, TOperandCase {"Key9", 152, "Funktionstaste 9"},
                    TOperandCase {"Key10", 153, "Funktionstaste10"}, TOperandCase {"Led01", 154, "LED-Anzeige(O01)"},
                    TOperandCase {"Led32", 185, "LED-Anzeige(O32)"}, TOperandCase {"Relay", 186, "Relaisausgang 33"},
                    TOperandCase {"Blink", 191, "Blinktaktausgang"}, TOperandCase {"F01", 192, "Textmerker   F01"},
                    TOperandCase {"F32", 223, "Textmerker   F32"}, TOperandCase {"C01", 224, "Z\x84hler       C01"},
                    TOperandCase {"C16", 239, "Z\x84hler       C16"}, TOperandCase {"T01", 240, "Zeit         T01"},
                    TOperandCase {"K16", 271, "Konstante    K16"}, TOperandCase {"KC01", 272, "Konstante   KC01"},
                    TOperandCase {"KT01", 288, "Konstante   KT01"}, TOperandCase {"KT16", 303, "Konstante   KT16"}),
    [](const testing::TestParamInfo<TOperandCase>& info) { return std::string(info.param.Name); });

TEST_F(DefaultProgram, LcdTextsCarryNumbersAndCodeBytes)
{
    EXPECT_EQ(Field(Document, 4096, 32), Padded("ANZEIGETEXT(F01)", 32));
    EXPECT_EQ(Field(Document, 4096 + 31 * 32, 32), Padded("ANZEIGETEXT(F32)", 32));
    // The s suffix keeps the embedded NUL inside the std::string; a plain literal would end the
    // text at it.
    EXPECT_EQ(Field(Document, 5120, 32), Padded("EDIT  K01: \xA0\0XXX"s, 32));
    EXPECT_EQ(Field(Document, 5120 + 15 * 32, 32), Padded("EDIT  K16: \xAF\0XXX"s, 32));
    EXPECT_EQ(Field(Document, 5632, 32), Padded("EDIT KC01: \xB0\0XXX"s, 32));
    EXPECT_EQ(Field(Document, 6144, 32), Padded("EDIT KT01:\xC0 XX.X", 32));
    EXPECT_EQ(Field(Document, 6144 + 15 * 32, 32), Padded("EDIT KT16:\xCF XX.X", 32));
    // Each K, KC and KT template holds an extra byte of 0xA0, 0xB0 or 0xC0 plus its zero-based
    // index. K16, for example, has 0xAF at 5120 + 15 × 32 + 11.
    for (int32_t n = 0; n < 16; ++n) {
        EXPECT_EQ(Document.Data()[5120 + 32 * n + 11], 0xA0 + n);
        EXPECT_EQ(Document.Data()[5632 + 32 * n + 11], 0xB0 + n);
        EXPECT_EQ(Document.Data()[6144 + 32 * n + 10], 0xC0 + n);
    }
}

TEST_F(DefaultProgram, FillsTextsDateAndLineGroups)
{
    EXPECT_EQ(Field(Document, 6656, 32), Padded("SPS von KESTRAND", 32));
    EXPECT_EQ(Document.GetWeekdayText(), "--SoMoDiMiDoFrSa");
    // The date bytes are day, month and year within the century, each as two decimal digits in one
    // byte: 5 March 2006 gives 05 03 06.
    EXPECT_EQ(Field(Document, 6813, 3), "\x05\x03\x06");
    EXPECT_EQ(Document.GetTitleText(), DefaultSettings()[0]);
    EXPECT_EQ(Document.GetTypeText(), "ZEL-?"
                                      "?/N?,V9.5");
    // The port character comes from the port argument, not from a settings line.
    EXPECT_EQ(PortChar(Document), '1');
    EXPECT_EQ(ModeChar(Document), 'O');
    EXPECT_EQ(ModemLine(Document, 0), "ATE0Q0V0X0");
    EXPECT_EQ(ModemLine(Document, 1), DefaultSettings()[49]);
    EXPECT_EQ(ModemLine(Document, 2), "+++ATH0");
    // The finished image XORs to zero over all of its bytes.
    EXPECT_EQ(ImageXor(Document), 0);
}

// The instruction list, program number, configuration bytes, clock bytes,
// counts and line groups 0 and 1 keep their new-document values.
TEST_F(DefaultProgram, LeavesUnnamedFieldsAsNewDocument)
{
    TZELFile fresh;
    fresh.NewDocument();
    // These are the offsets the builder may change, so the loop skips them. The tail from 8192 on
    // is only sampled by the two checks after the loop.
    const auto generated = [](int32_t offset) {
        return (offset >= 4096 && offset < 6688) || (offset >= 6813 && offset < 6832) || offset == 8183 ||
               offset >= 8192;
    };
    for (int32_t offset = 0; offset < ZELImageSize; ++offset) {
        if (!generated(offset)) {
            ASSERT_EQ(Document.Data()[offset], fresh.Data()[offset]) << "offset " << offset;
        }
    }
    EXPECT_EQ(Field(Document, 13129, 2), Field(fresh, 13129, 2));
    EXPECT_EQ(Document.LineOffset(2, 0), fresh.LineOffset(2, 0));
}

TEST(BuildDefaultProgram, ReplacesAnyEarlierDocument)
{
    TZELFile reused;
    // Three builds with other ports, settings and dates, plus a byte patched straight into the
    // image, must leave no trace: the fourth build has to equal a fresh one over the whole file.
    BuildDefaultProgram(reused, DefaultSettings(), 4, Sunday5March2006);
    TSettingsList other = DefaultSettings();
    other[49] = "ATDT0,98765432109876";
    BuildDefaultProgram(reused, other, 7, {2010, 12, 31, 0, 0, 0, 6});
    TZELImage image {};
    reused.GetImage(image);
    image[6790] = 0x34;
    reused.SetImage(image);
    BuildDefaultProgram(reused, DefaultSettings(), 1, Sunday5March2006);

    TZELFile fresh;
    BuildDefaultProgram(fresh, DefaultSettings(), 1, Sunday5March2006);
    ASSERT_EQ(reused.Size(), fresh.Size());
    EXPECT_EQ(Field(reused, 0, reused.Size()), Field(fresh, 0, fresh.Size()));
}

// Every line differs from its default, so no default text can hide in the builder.
TSettingsList OtherInstallation()
{
    TSettingsList s(51);
    s[0] = "Another Installation GmbH, Sample Street 1";
    s[1] = "Input";
    s[2] = "Output";
    s[3] = "Marker M";
    for (int line = 4; line <= 9; ++line)
        s[static_cast<std::size_t>(line)] = "Copy" + std::to_string(line);
    s[10] = "Alarm";
    s[11] = "Key";
    s[12] = "LED(O";
    for (int line = 13; line <= 18; ++line)
        s[static_cast<std::size_t>(line)] = "Copy" + std::to_string(line);
    s[19] = "TextMarker";
    s[20] = "Counter";
    s[21] = "Timer";
    s[22] = "Const K";
    s[23] = "Const KC";
    s[24] = "Const KT";
    for (int line = 25; line <= 31; ++line)
        s[static_cast<std::size_t>(line)] = "unused" + std::to_string(line);
    s[32] = "xxSuMoTuWeThFrSa";
    s[33] = "Display F";
    s[34] = "K-EDIT";
    s[35] = "KC-EDIT-LONGER-TEMPLATE";
    s[36] = "T";
    s[37] = "Another normal display text";
    s[38] = "/nowhere";
    for (int line = 39; line <= 45; ++line)
        s[static_cast<std::size_t>(line)] = "unused" + std::to_string(line);
    s[46] = "5";
    s[47] = "Mode";
    s[48] = "ATZ";
    s[49] = "ATDP123";
    s[50] = "ATH";
    return s;
}

TEST(BuildDefaultProgram, TakesEveryTextFromTheSettings)
{
    const TSettingsList settings = OtherInstallation();
    const TSettingsList defaults = DefaultSettings();
    // This guards the premise: if a line matched its default, a result equal to the default would
    // prove nothing.
    for (int line = 0; line < SettingsLineCount; ++line)
        ASSERT_NE(settings[static_cast<std::size_t>(line)], defaults[static_cast<std::size_t>(line)]) << line;
    TZELFile document;
    // Port 2 differs from the "5" in s[46], so the port character must follow the argument.
    BuildDefaultProgram(document, settings, 2, {1999, 12, 31, 23, 59, 58, 6});

    const std::vector<std::pair<int32_t, std::string>> operands = {
        {0, "Input         01"},   {31, "Input         32"},  {32, "Output        01"},  {133, "Marker M      70"},
        {134, "Copy4           "}, {139, "Copy9           "}, {140, "Alarm          1"}, {141, "Alarm          2"},
        {142, "Key           11"}, {143, "Key           12"}, {144, "Key            1"}, {152, "Key            9"},
        {153, "Key           10"}, {154, "LED(O        01 "}, {185, "LED(O        32 "}, {186, "Copy13          "},
        {191, "Copy18          "}, {192, "TextMarker    01"}, {224, "Counter       01"}, {240, "Timer         01"},
        {256, "Const K       01"}, {272, "Const KC      01"}, {303, "Const KT      16"},
    };
    for (const auto& [index, text] : operands)
        EXPECT_EQ(OperandText(document, index), text) << "operand text " << index;

    EXPECT_EQ(Field(document, 4096 + 9 * 32, 32), Padded("Display F    10", 32));
    EXPECT_EQ(Field(document, 5120, 32), Padded("K-EDIT 01  \xA0\0"s, 32));
    // A template longer than the number's columns keeps its other characters. In
    // "KC-EDIT-LONGER-TEMPLATE", digits overwrite columns 8 and 9, 0xB1 and a NUL overwrite
    // columns 12 and 13, and "R-TEMPLATE" from column 14 stays.
    EXPECT_EQ(Field(document, 5632 + 32, 32), Padded("KC-EDIT02ON\xB1\0R-TEMPLATE"s, 32));
    EXPECT_EQ(Field(document, 6144 + 15 * 32, 32), Padded("T      16 \xCF ", 32));
    EXPECT_EQ(Field(document, 6656, 32), Padded("Another normal display text", 32));
    EXPECT_EQ(document.GetWeekdayText(), "xxSuMoTuWeThFrSa");
    // 31 December 1999 gives 0x31 0x12 0x99; only the year's last two digits are kept.
    EXPECT_EQ(Field(document, 6813, 3), "\x31\x12\x99");
    EXPECT_EQ(document.GetTitleText(), SettingsLine(settings, 1));
    EXPECT_EQ(PortChar(document), '2');
    EXPECT_EQ(ModeChar(document), 'M');
    EXPECT_EQ(ModemLine(document, 0), "ATZ");
    EXPECT_EQ(ModemLine(document, 1), "ATDP123");
    EXPECT_EQ(ModemLine(document, 2), "ATH");
    EXPECT_EQ(ImageXor(document), 0);
}

struct TLineCase {
    const char* Name;
    int Line;
    std::string Text;
    // The Check runs its own expectations against the document built with the changed line.
    std::function<void(const TZELFile&)> Check;
};

class SettingsLineEffect : public testing::TestWithParam<TLineCase> {};

TEST_P(SettingsLineEffect, ShowsInTheProgram)
{
    TSettingsList settings = DefaultSettings();
    // SettingsLine counts lines from 1.
    SettingsLine(settings, GetParam().Line) = GetParam().Text;
    TZELFile document;
    BuildDefaultProgram(document, settings, 1, Sunday5March2006);
    GetParam().Check(document);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsLineEffect,
    testing::Values(TLineCase {"FourLetterLcdTemplate", 34, "Text",
                               [](const TZELFile& d) {
                                   // A four-letter LCD template still gets its two digits at
                                   // columns 14 and 15, with a leading zero below 10.
                                   for (int32_t n = 1; n <= 32; ++n)
                                       EXPECT_EQ(Field(d, 4096 + 32 * (n - 1), 32),
                                                 Padded("Text         " + std::string(n < 10 ? "0" : "") +
                                                            std::to_string(n),
                                                        32));
                               }},
                    TLineCase {"EmptyAlarmTemplate", 11, "",
                               [](const TZELFile& d) {
                                   // With an empty alarm template, the numbered text is 15 blanks
                                   // and the digit.
                                   EXPECT_EQ(OperandText(d, 140), std::string(15, ' ') + "1");
                                   EXPECT_EQ(OperandText(d, 141), std::string(15, ' ') + "2");
                               }},
                    TLineCase {"EmptyModeLine", 48, "", [](const TZELFile& d) { EXPECT_EQ(ModeChar(d), 'O'); }},
                    TLineCase {"ModeByteTakenRaw", 48, "\x84x", [](const TZELFile& d) { EXPECT_EQ(ModeChar(d), 0x84); }},
                    TLineCase {"LongestTitle", 1, std::string(59, 'T'),
                               [](const TZELFile& d) { EXPECT_EQ(d.GetTitleText(), std::string(59, 'T')); }},
                    TLineCase {"LongestModemLine", 51, std::string(20, 'M'),
                               [](const TZELFile& d) { EXPECT_EQ(ModemLine(d, 2), std::string(20, 'M')); }}),
    [](const testing::TestParamInfo<TLineCase>& info) { return std::string(info.param.Name); });

struct TPortCase {
    const char* Name;
    int32_t Port;
    uint8_t Char;
};

class PortCharacter : public testing::TestWithParam<TPortCase> {};

TEST_P(PortCharacter, IsDigitZeroPlusPortNumber)
{
    TZELFile document;
    BuildDefaultProgram(document, DefaultSettings(), GetParam().Port, Sunday5March2006);
    EXPECT_EQ(PortChar(document), GetParam().Char);
    EXPECT_EQ(ImageXor(document), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ports, PortCharacter,
    testing::Values(TPortCase {"Port1", 1, '1'}, TPortCase {"Port9", 9, '9'}, TPortCase {"Port12", 12, 0x3C},
                    TPortCase {"Port0", 0, '0'}, TPortCase {"Negative", -1, 0x2F},
                    TPortCase {"WrapsLikeAByte", 208, 0x00}, TPortCase {"Largest", 2147483647, 0x2F}),
    [](const testing::TestParamInfo<TPortCase>& info) { return std::string(info.param.Name); });

struct TTooLongCase {
    const char* Name;
    int Line;
    std::size_t Length;
    std::string Detail; // the message's second line
    std::function<void(const TZELFile&)> Check; // what was and was not written
};

class TooLongSettingsLine : public testing::TestWithParam<TTooLongCase> {};

// Fields are written in order until the first one that does not fit. Each Check shows that earlier
// fields are filled and the failing one is not.
TEST_P(TooLongSettingsLine, StopsAtItsFieldWithoutChecksum)
{
    TSettingsList settings = DefaultSettings();
    SettingsLine(settings, GetParam().Line) = std::string(GetParam().Length, 'x');
    TZELFile document;
    try {
        BuildDefaultProgram(document, settings, 1, Sunday5March2006);
        ADD_FAILURE() << "nothing raised";
    } catch (const EZELFileTextTooLong& error) {
        EXPECT_EQ(error.Message(),
                  "Der angegebene Text ist zu lang.\nDie Einstellungsdatei " + SettingsFileName() + ", " + GetParam().Detail);
    }
    // The document keeps what was written before the throw instead of being emptied, but byte 8183
    // stays 0.
    ASSERT_FALSE(document.IsEmpty());
    EXPECT_EQ(document.Data()[8183], 0);
    GetParam().Check(document);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TooLongSettingsLine,
    testing::Values(TTooLongCase {"Title60", 1, 60, "Zeile 1: zu lang für das Feld Titeltext",
                                  [](const TZELFile& d) {
                                      // The title comes after every operand text, and before the
                                      // type text and the port character.
                                      EXPECT_EQ(OperandText(d, 303), "Konstante   KT16");
                                      EXPECT_EQ(d.GetTitleText(), "");
                                      EXPECT_EQ(d.GetTypeText(), "");
                                      EXPECT_EQ(PortChar(d), 0);
                                  }},
                    TTooLongCase {"Weekday17", 33, 17, "Zeile 33: zu lang für das Feld Wochentagstext",
                                  [](const TZELFile& d) {
                                      // The normal text is written before the weekday text, and
                                      // the date after it.
                                      EXPECT_EQ(Field(d, 6656, 16), "SPS von KESTRAND");
                                      EXPECT_EQ(d.GetWeekdayText(), "");
                                      EXPECT_EQ(d.GetDateDay(), 0);
                                  }},
                    TTooLongCase {"OutputTemplate17", 3, 17, "Zeile 3: zu lang für das Feld Operandentext",
                                  [](const TZELFile& d) {
                                      // The input texts are complete, and the first output field
                                      // is left blank.
                                      EXPECT_EQ(OperandText(d, 31), "Eingang      I32");
                                      EXPECT_EQ(OperandText(d, 32), std::string(16, ' '));
                                  }},
                    TTooLongCase {"LcdTemplate33", 36, 33, "Zeile 36: zu lang für das Feld LCD-Text (KC01-KC16)",
                                  [](const TZELFile& d) {
                                      // The K templates come before KC: the last K extra byte is
                                      // in place while KC01's field is still blank.
                                      EXPECT_EQ(d.Data()[5120 + 15 * 32 + 11], 0xAF);
                                      EXPECT_EQ(Field(d, 5632, 32), std::string(32, ' '));
                                  }},
                    TTooLongCase {"DialLine21", 50, 21, "Zeile 50: zu lang für das Feld Modemzeile",
                                  [](const TZELFile& d) {
                                      EXPECT_EQ(ModeChar(d), 'O');
                                      EXPECT_EQ(ModemLine(d, 0), "ATE0Q0V0X0");
                                      EXPECT_EQ(ModemLine(d, 1), "");
                                  }}),
    [](const testing::TestParamInfo<TTooLongCase>& info) { return std::string(info.param.Name); });

} // namespace
