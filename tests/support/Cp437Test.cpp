/*
 * Checks the conversions between code page 437 bytes and UTF-8: the byte-for-byte round trip,
 * known letters, a question mark for input that has no mapping, glyphs shown for control codes,
 * and IsMultiByteUtf8, which tells UTF-8 text with multi-byte sequences apart from code page 437
 * bytes.
 */
#include "support/Cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437Test, EveryByteSurvivesTheRoundTripThroughUtf8)
{
    // All 256 byte values, controls included, must come back as the same single byte after the
    // trip through UTF-8.
    for (int code = 0; code < 256; ++code) {
        const std::string byte(1, static_cast<char>(code));
        EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(byte)), byte) << "byte " << code;
    }
}

TEST(Cp437Test, GermanLettersMapToTheirCodes)
{
    EXPECT_EQ(Utf8ToCp437("Grüße"), "Gr\x81\xE1"
                                     "e");
    EXPECT_EQ(Cp437ToUtf8("\x84"), "ä");
    EXPECT_EQ(Cp437ToUtf8("M\x84rz"), "März");
    EXPECT_EQ(Cp437ToUnicode(0x84), U'ä');
}

TEST(Cp437Test, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToCp437("1€"), "1?");
    // An incomplete UTF-8 sequence at the end also becomes a single question mark.
    EXPECT_EQ(Utf8ToCp437(std::string("A\xC3", 2)), "A?");
}

TEST(Cp437Test, ControlCodesHaveTheirGlyphsButStayControlsInUtf8)
{
    // Converting a control code to a code point gives its glyph, yet Cp437ToUtf8 keeps CR and LF
    // as controls.
    EXPECT_EQ(Cp437ToUnicode(0x01), U'\u263A');
    EXPECT_EQ(Cp437ToUtf8("\r\n"), "\r\n");
}

TEST(Cp437Test, ControlsBecomeGlyphsForATerminal)
{
    // The length 9 keeps the embedded NUL in the string; the expected text shows it coming out as
    // a blank.
    EXPECT_EQ(ControlsAsGlyphs(std::string("A\x1B[2J\x07\x7F\0B", 9)), "A\u2190[2J\u2022\u2302 B");
    EXPECT_EQ(ControlsAsGlyphs("März"), "März");
    EXPECT_EQ(ControlsAsGlyphs("x\x7Fy"), "x\u2302y") << "DEL is the one control above the blank";
}

struct TUtf8Row {
    std::string Name;
    std::string Bytes;
    bool MultiByteUtf8;
};

class MultiByteUtf8Rows : public testing::TestWithParam<TUtf8Row> {};

TEST_P(MultiByteUtf8Rows, TellsEditorTextFromCodePage437)
{
    EXPECT_EQ(IsMultiByteUtf8(GetParam().Bytes), GetParam().MultiByteUtf8);
}

// In these rows the true results are exactly the well-formed texts that contain a multi-byte
// sequence. Plain ASCII, empty text, truncated, overlong, surrogate and beyond-Unicode sequences,
// and valid UTF-8 mixed with a stray code page byte, all give false.
INSTANTIATE_TEST_SUITE_P(
    Texts, MultiByteUtf8Rows,
    testing::Values(TUtf8Row {"Umlaut", "Z\xC3\xA4hler", true}, TUtf8Row {"EuroSign", "1\xE2\x82\xAC", true},
                    TUtf8Row {"FourBytes", "\xF0\x9F\x98\x80", true}, TUtf8Row {"PlainAscii", "Zaehler\r\n", false},
                    TUtf8Row {"Empty", "", false}, TUtf8Row {"Cp437Umlaut", "Z\x84hler", false},
                    TUtf8Row {"UmlautAndCp437", "Z\xC3\xA4hler \x84", false},
                    TUtf8Row {"Truncated", "Z\xC3", false}, TUtf8Row {"StrayContinuation", "\xA4", false},
                    TUtf8Row {"Overlong", "\xC1\x81", false}, TUtf8Row {"OverlongThree", "\xE0\x80\x80", false},
                    TUtf8Row {"Surrogate", "\xED\xA0\x80", false},
                    TUtf8Row {"BeyondUnicode", "\xF4\x90\x80\x80", false},
                    TUtf8Row {"Cp437BoxAndUmlaut", "\xC3\x84", true}),
    [](const testing::TestParamInfo<TUtf8Row>& info) { return info.param.Name; });

} // namespace
