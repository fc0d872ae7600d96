#include "Cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437Test, EveryByteSurvivesTheRoundTripThroughUtf8)
{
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
    EXPECT_EQ(Utf8ToCp437(std::string("A\xC3", 2)), "A?");
}

TEST(Cp437Test, ControlCodesHaveTheirGlyphsButStayControlsInUtf8)
{
    EXPECT_EQ(Cp437ToUnicode(0x01), U'\u263A');
    EXPECT_EQ(Cp437ToUtf8("\r\n"), "\r\n");
}

} // namespace
