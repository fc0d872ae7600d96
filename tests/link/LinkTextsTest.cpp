/*
 * Checks the link's text helpers against fixed tables: how CondenseTypeText shortens a controller
 * type text, which message LinkResultText gives for each result code, and that the two identity
 * texts are cut unchanged from an identity block. Each condense row is one parameterized case
 * named by its Name field.
 */
#include "link/ZELLink.h"

#include <gtest/gtest.h>

namespace {

struct TCondenseCase {
    const char* Name;
    std::string Text;
    std::string Expected;
};

void PrintTo(const TCondenseCase& row, std::ostream* out)
{
    *out << row.Name;
}


// The rows show blanks deleted first, then dash and slash, then a dot, and only while the text is
// still longer than 14 characters: "A B C D E F G H I" has 17, and dropping its first three blanks
// reaches 14, so the later blanks stay.
class CondenseTypeTextTest : public ::testing::TestWithParam<TCondenseCase> {};

TEST_P(CondenseTypeTextTest, Condenses)
{
    EXPECT_EQ(CondenseTypeText(GetParam().Text), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CondenseTypeTextTest,
    ::testing::Values(
        TCondenseCase {"Empty", "", ""},
        TCondenseCase {"StarLosesFirstAndSixteenth", "*ZEL 32/N-1.2.3Q", "ZEL 32/N-1.2.3"},
        TCondenseCase {"StarKeepsTheRestOfALongerText", "*ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNPQ"},
        TCondenseCase {"ShortStarLosesOnlyTheStar", "*AB C", "AB C"},
        TCondenseCase {"TwoBlanksGoFirst", "AB CD EF GHIJ/-.", "ABCDEF GHIJ/-."},
        TCondenseCase {"SlashAndDashButNoDot", "ZEL-32/N3.V9.52X", "ZEL32N3.V9.52X"},
        TCondenseCase {"NothingToDelete", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        TCondenseCase {"DotOnlyWhenStillLong", "ABCDEFGHIJ.KLMNO", "ABCDEFGHIJKLMNO"},
        TCondenseCase {"TrailingBlanksOfTheController", "ZEL-32/N3,V9.5  ", "ZEL-32/N3,V9.5"},
        TCondenseCase {"FourteenStaysWithBlanks", "AB CD EF GHIJ ", "AB CD EF GHIJ "},
        TCondenseCase {"BlanksUntilFourteen", "A B C D E F G H I", "ABCD E F G H I"}),
    [](const ::testing::TestParamInfo<TCondenseCase>& info) { return info.param.Name; });

// Codes 0 to 8 each have their own message; any other value, as 9 or 255 here, falls back to one
// shared text that differs from code 8's.
TEST(LinkResultTextTest, GivesTheMessageOfEachCode)
{
    const std::vector<std::string> messages = {
        "Es liegt kein Fehler vor.",
        "Die serielle Schnittstelle konnte nicht geöffnet werden.",
        "Die serielle Schnittstelle konnte nicht geschlossen werden.",
        "Beim Empfangen von Daten ist ein Fehler aufgetreten.",
        "Beim Senden von Daten ist ein Fehler aufgetreten.",
        "Die ZEL ist nicht bereit.",
        "Bei der Kommunikation mit der ZEL ist ein Fehler aufgetreten.",
        "Die ZEL hat den Zugriff verweigert.",
        "Es ist ein interner Fehler aufgetreten.",
    };
    for (std::size_t code = 0; code < messages.size(); ++code)
        EXPECT_EQ(LinkResultText(static_cast<TResultCode>(code)), messages[code]) << "code " << code;
    EXPECT_EQ(LinkResultText(static_cast<TResultCode>(9)), "Es liegt ein interner Fehler vor.");
    EXPECT_EQ(LinkResultText(static_cast<TResultCode>(255)), "Es liegt ein interner Fehler vor.");
}

TEST(IdentityTextTest, CopiesSixteenBytesUnchanged)
{
    TIdentityBlock block {};
    // i * 37 wraps modulo 256, so most positions hold different bytes; the zero at 3 and the blank
    // at 20 check that neither text stops at a zero byte or trims blanks.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 37);
    block[3] = 0;
    block[20] = ' ';
    const std::string type = IdentityTypeText(block);
    const std::string second = IdentitySecondText(block);
    ASSERT_EQ(type.size(), 16u);
    ASSERT_EQ(second.size(), 16u);
    // The type text is bytes 1 to 16 of the block and the second text bytes 17 to 32; byte 0
    // belongs to neither.
    EXPECT_TRUE(std::equal(type.begin(), type.end(), block.begin() + 1,
                           [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }));
    EXPECT_TRUE(std::equal(second.begin(), second.end(), block.begin() + 17,
                           [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }));
}

} // namespace
