/*
 * Table-driven and plain tests of the string and path helpers: zero padding of integers, padding
 * on either side, trimming of trailing blanks, shortening of long paths to a width, and the folder
 * check. Each row type is named through RowName, so a failing row shows its Name.
 */
#include "support/Utils.h"

#include "support/Exception.h"
#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

namespace {

struct TZeroPaddedRow {
    const char* Name;
    int32_t Value;
    int Width;
    const char* Expected;
};

class IntToZeroPaddedTest : public testing::TestWithParam<TZeroPaddedRow> {};

TEST_P(IntToZeroPaddedTest, PadsOnTheLeftNeverShortens)
{
    EXPECT_EQ(IntToZeroPadded(GetParam().Value, GetParam().Width), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, IntToZeroPaddedTest,
                         testing::Values(TZeroPaddedRow {"OneDigit", 7, 2, "07"},
                                         TZeroPaddedRow {"Zero", 0, 5, "00000"},
                                         TZeroPaddedRow {"ExactWidth", 65535, 5, "65535"},
                                         TZeroPaddedRow {"Longer", 123456, 5, "123456"}),
                         RowName());

TEST(PadTest, PadRightFillsAtTheEndAndNeverShortens)
{
    std::string text = "AB";
    PadRight(text, ' ', 5);
    EXPECT_EQ(text, "AB   ");
    std::string longer = "ABCDEF";
    PadRight(longer, ' ', 5);
    EXPECT_EQ(longer, "ABCDEF");
}

TEST(PadTest, PadLeftFillsAtTheStartAndNeverShortens)
{
    std::string text = "AB";
    PadLeft(text, '0', 4);
    EXPECT_EQ(text, "00AB");
    std::string longer = "ABCDEF";
    PadLeft(longer, '0', 5);
    EXPECT_EQ(longer, "ABCDEF");
}

struct TTrimRow {
    const char* Name;
    std::string Text;
    std::string Expected;
};

class TrimRightCharTest : public testing::TestWithParam<TTrimRow> {};

TEST_P(TrimRightCharTest, RemovesOnlyTrailingBlanks)
{
    std::string text = GetParam().Text;
    TrimRightChar(text, ' ');
    EXPECT_EQ(text, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, TrimRightCharTest,
                         testing::Values(TTrimRow {"Empty", "", ""},
                                         TTrimRow {"LeadingKept", "  AB  ", "  AB"},
                                         TTrimRow {"InnerKept", "A B ", "A B"},
                                         TTrimRow {"BlanksOnly", "   ", ""},
                                         TTrimRow {"ZeroByteKept", std::string("AB\0", 3), std::string("AB\0", 3)},
                                         TTrimRow {"BlanksBeforeZeroByte", std::string("AB \0", 4), std::string("AB \0", 4)}),
                         RowName());

TEST(CompactPathTest, PathThatFitsIsUnchanged)
{
    const std::string path = "/home/user/zel/programs/AB.ZEL";
    ASSERT_EQ(path.size(), 30u);
    EXPECT_EQ(CompactPath(path, 53), path);
    const std::string exact(52, 'x');
    // 52 characters still fit a width of 53, so the result may be at most width minus one long.
    EXPECT_EQ(CompactPath(exact, 53), exact);
}

TEST(CompactPathTest, LongPathKeepsFileNameAndMarksTheCut)
{
    const std::string name = "ANLAGE_7.ZEL";
    std::string path = "/data";
    // Appends "/folder" until path plus "/" plus the 12-character name reaches 100, leaving path
    // at 87 or more characters.
    while (path.size() + 1 + name.size() < 100)
        path += "/folder";
    // Cuts or fills path to exactly 87, so adding "/ANLAGE_7.ZEL" (13 characters) gives 100.
    path.resize(100 - 1 - name.size(), 'f');
    path += "/" + name;
    ASSERT_EQ(path.size(), 100u);

    const std::string shortened = CompactPath(path, 53);
    EXPECT_LE(shortened.size(), 52u);
    EXPECT_NE(shortened.find("..."), std::string::npos);
    // The last 13 characters must still be the slash and the whole file name.
    EXPECT_EQ(shortened.substr(shortened.size() - name.size() - 1), "/" + name);
}

TEST(CompactPathTest, NameLongerThanTheWidthStaysWithinIt)
{
    // The name alone is 84 characters, more than 52, so CompactPath must cut into the name itself.
    const std::string path = "/data/" + std::string(80, 'n') + ".ZEL";
    const std::string shortened = CompactPath(path, 53);
    EXPECT_LE(shortened.size(), 52u);
    EXPECT_NE(shortened.find("..."), std::string::npos);
}

TEST(CompactPathTest, WidthBeyondTheBufferRaises)
{
    // Widths up to 261 are accepted; 262 raises EOSError.
    EXPECT_THROW(CompactPath("/a/b", 262), EOSError);
    EXPECT_EQ(CompactPath("/a/b", 261), "/a/b");
}

TEST(FolderExistsTest, TrueOnlyForAnExistingDirectory)
{
    TTempFolder folder;
    WriteFileBytes(folder.Path("plain.txt"), "x");
    EXPECT_TRUE(FolderExists(folder.Path()));
    EXPECT_FALSE(FolderExists(folder.Path("plain.txt")));
    EXPECT_FALSE(FolderExists(folder.Path("missing")));
    // An empty path is not a folder.
    EXPECT_FALSE(FolderExists(""));
}

} // namespace
