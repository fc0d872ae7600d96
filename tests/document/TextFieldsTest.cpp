/*
 * Checks the fixed-width text fields of a new TZELFile through its setters and getters. Each
 * setter row gives the first byte, the field count and the width, so Field can cut field i out of
 * DocumentBytes at Base + i * Width. The tests check that text fills a field exactly, that short
 * text is padded with blanks, and that long text or a bad index is rejected with every byte left
 * as it was. The getter rows pair a setter with its getter and check that reading removes only the
 * trailing blanks.
 */
#include "document/ZELFile.h"

#include "tests/common/ProgramFileBytes.h"
#include "tests/common/RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {


// One text setter: where its fields lie and how many it has (Count 1 for a
// setter without index, which ignores the index argument).
struct TTextSetterRow {
    const char* Name;
    std::function<void(TZELFile&, int32_t, const std::string&)> Set;
    // Offset of field 0 in DocumentBytes. The indexed ranges sit back to back: LcdTextF ends at
    // 4096 + 32 * 32 = 5120, where LcdTextK starts, so an overrun would show in the neighbour's
    // bytes.
    int32_t Base;
    int32_t Count;
    int32_t Width;
};

class TextSetterTest : public testing::TestWithParam<TTextSetterRow> {
protected:
    void SetUp() override { Document.NewDocument(); }
    // Cuts field index out of the whole document; for example, LcdTextK index 15 starts at 5120 +
    // 15 * 32 = 5600.
    std::string Field(int32_t index) const
    {
        const auto& row = GetParam();
        return DocumentBytes(Document).substr(static_cast<std::size_t>(row.Base + index * row.Width),
                                              static_cast<std::size_t>(row.Width));
    }
    // Expects the call to raise E and to leave every byte as it was.
    template <typename E>
    void ExpectRejected(int32_t index, const std::string& text)
    {
        const std::string before = DocumentBytes(Document);
        EXPECT_THROW(GetParam().Set(Document, index, text), E);
        EXPECT_EQ(DocumentBytes(Document), before);
    }
    TZELFile Document;
};

TEST_P(TextSetterTest, FullWidthTextFillsExactlyItsField)
{
    const auto& row = GetParam();
    // Writes the highest valid index, which is 0 for setters without one, so the stride is checked
    // up to the end of the range.
    const int32_t last = row.Count - 1;
    std::string text(static_cast<std::size_t>(row.Width), 'x');
    // A byte above 0x7F first and a NUL last must be stored as they are, with no conversion and no
    // cutting at the NUL.
    text.front() = '\x84';
    text.back() = '\0';
    const std::string before = DocumentBytes(Document);
    row.Set(Document, last, text);
    const std::string after = DocumentBytes(Document);
    EXPECT_EQ(Field(last), text);
    const auto start = static_cast<std::size_t>(row.Base + last * row.Width);
    const auto end = start + static_cast<std::size_t>(row.Width);
    // Every byte before and after the field must be unchanged.
    EXPECT_EQ(after.substr(0, start), before.substr(0, start));
    EXPECT_EQ(after.substr(end), before.substr(end));
}

TEST_P(TextSetterTest, ShortTextIsPaddedWithBlanks)
{
    const auto& row = GetParam();
    // Fills the field with x first, so the blanks seen after the short writes must come from
    // padding and not from the new document.
    row.Set(Document, 0, std::string(static_cast<std::size_t>(row.Width), 'x'));
    row.Set(Document, 0, "AB");
    EXPECT_EQ(Field(0), "AB" + std::string(static_cast<std::size_t>(row.Width - 2), ' '));
    // Empty text is accepted and blanks the whole field.
    row.Set(Document, 0, "");
    EXPECT_EQ(Field(0), std::string(static_cast<std::size_t>(row.Width), ' '));
}

TEST_P(TextSetterTest, TextOneByteTooLongIsRejected)
{
    // Width + 1 bytes is the shortest text that must fail, for example 17 bytes for OperandText.
    ExpectRejected<EZELFileTextTooLong>(0, std::string(static_cast<std::size_t>(GetParam().Width + 1), 'x'));
}

// The setters with an index.
class IndexedTextSetterTest : public TextSetterTest {};

TEST_P(IndexedTextSetterTest, IndexOutsideTheFieldsIsRejectedBeforeTheLength)
{
    // Count and -1 are the first indices outside the range on each side. With text that is also
    // too long, the error must still be EZELFileInvalidIndex, so the index is checked before the
    // length.
    const std::string tooLong(static_cast<std::size_t>(GetParam().Width + 1), 'x');
    ExpectRejected<EZELFileInvalidIndex>(GetParam().Count, "A");
    ExpectRejected<EZELFileInvalidIndex>(-1, "A");
    ExpectRejected<EZELFileInvalidIndex>(GetParam().Count, tooLong);
}

const TTextSetterRow kLcdTextF {"LcdTextF", [](TZELFile& d, int32_t i, const std::string& t) { d.SetLcdTextF(i, t); }, 4096, 32, 32};
const TTextSetterRow kLcdTextK {"LcdTextK", [](TZELFile& d, int32_t i, const std::string& t) { d.SetLcdTextK(i, t); }, 5120, 16, 32};
const TTextSetterRow kLcdTextKC {"LcdTextKC", [](TZELFile& d, int32_t i, const std::string& t) { d.SetLcdTextKC(i, t); }, 5632, 16, 32};
const TTextSetterRow kLcdTextKT {"LcdTextKT", [](TZELFile& d, int32_t i, const std::string& t) { d.SetLcdTextKT(i, t); }, 6144, 16, 32};
// 304 operand fields of 16 bytes end at 8192 + 4864 = 13056, where TitleText starts.
const TTextSetterRow kOperandText {"OperandText", [](TZELFile& d, int32_t i, const std::string& t) { d.SetOperandText(i, t); }, 8192, 304, 16};

// Only the indexed rows run here, since the others ignore the index and could not reject it.
INSTANTIATE_TEST_SUITE_P(Setters, IndexedTextSetterTest,
                         testing::Values(kLcdTextF, kLcdTextK, kLcdTextKC, kLcdTextKT, kOperandText), RowName());

INSTANTIATE_TEST_SUITE_P(
    Setters, TextSetterTest,
    testing::Values(
        kLcdTextF, kLcdTextK, kLcdTextKC, kLcdTextKT, kOperandText,
        TTextSetterRow {"NormalDisplayText", [](TZELFile& d, int32_t, const std::string& t) { d.SetNormalDisplayText(t); }, 6656, 1, 32},
        TTextSetterRow {"WeekdayText", [](TZELFile& d, int32_t, const std::string& t) { d.SetWeekdayText(t); }, 6816, 1, 16},
        TTextSetterRow {"TitleText", [](TZELFile& d, int32_t, const std::string& t) { d.SetTitleText(t); }, 13056, 1, 59},
        TTextSetterRow {"TypeText", [](TZELFile& d, int32_t, const std::string& t) { d.SetTypeText(t); }, 13115, 1, 14}),
    RowName());

// A text getter with the setter of the same field.
struct TTextGetterRow {
    const char* Name;
    std::function<void(TZELFile&, const std::string&)> Set;
    std::function<std::string(const TZELFile&)> Get;
    // Full field width, used to build text that has no blank to trim.
    std::size_t Width;
};

class TextGetterTest : public testing::TestWithParam<TTextGetterRow> {
protected:
    void SetUp() override { Document.NewDocument(); }
    std::string RoundTrip(const std::string& text)
    {
        // The setter pads to the field width and the getter reads back, so the result shows
        // exactly what the getter trims.
        GetParam().Set(Document, text);
        return GetParam().Get(Document);
    }
    TZELFile Document;
};

TEST_P(TextGetterTest, TrailingBlanksAreRemovedOtherBytesKept)
{
    EXPECT_EQ(RoundTrip("AB  "), "AB");
    EXPECT_EQ(RoundTrip("  A B"), "  A B");
    EXPECT_EQ(RoundTrip(std::string("So\0", 3)), std::string("So\0", 3));
    // Only blanks at the very end go: the seven-byte text loses its last blank, and trimming stops
    // at the NUL before it because a NUL is not a blank, which leaves six bytes.
    EXPECT_EQ(RoundTrip(std::string("M\x84rz \0 ", 7)), std::string("M\x84rz \0", 6));
    const std::string full(GetParam().Width, '\xDB');
    EXPECT_EQ(RoundTrip(full), full);
    // Empty text is stored as all blanks and reads back empty.
    EXPECT_EQ(RoundTrip(""), "");
}

INSTANTIATE_TEST_SUITE_P(
    Getters, TextGetterTest,
    testing::Values(TTextGetterRow {"WeekdayText", [](TZELFile& d, const std::string& t) { d.SetWeekdayText(t); },
                                    [](const TZELFile& d) { return d.GetWeekdayText(); }, 16},
                    TTextGetterRow {"TitleText", [](TZELFile& d, const std::string& t) { d.SetTitleText(t); },
                                    [](const TZELFile& d) { return d.GetTitleText(); }, 59},
                    TTextGetterRow {"TypeText", [](TZELFile& d, const std::string& t) { d.SetTypeText(t); },
                                    [](const TZELFile& d) { return d.GetTypeText(); }, 14}),
    RowName());

} // namespace
