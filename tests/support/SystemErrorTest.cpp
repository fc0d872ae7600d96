/*
 * Checks the texts and codes of system errors: a missing file's read result, the shape of
 * SystemErrorText, and the message and code of EOSError built from a code or from the last failed
 * call. IsUtf8 is a local validator the text test relies on, with a test of its own.
 */
#include "support/Exception.h"
#include "support/FilePath.h"
#include "support/RegularFile.h"
#include "support/SystemError.h"

#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Lead bytes 0xC0 and 0xC1 and anything above 0xF4 give length 0, as do continuation bytes
        // appearing as a lead, so all of these are rejected.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                                 : lead >= 0xF0 && lead < 0xF5   ? 4
                                                                                 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        // Keeps only the payload bits of the lead: for length 3, 0x7F >> 3 is 0x0F, the low four
        // bits.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code point each length may carry; anything below it is an overlong form.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
            return false;
        i += length;
    }
    return true;
}

TEST(IsUtf8, TellsWellFormedFromBroken)
{
    EXPECT_TRUE(IsUtf8("Größe €"));
    // Each byte string must be rejected; the failure message prints it.
    for (const char* broken : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "Gr\xF6\xDF"})
        EXPECT_FALSE(IsUtf8(broken)) << broken;
}

// A missing file fails with code 2 on both systems (ENOENT,
// ERROR_FILE_NOT_FOUND): the code of the system that failed, and its text.
TEST(SystemError, AFailedCallGivesTheSystemsCodeAndText)
{
    TTempFolder folder;
    const TFileRead read = ReadRegularFile(folder.Path("fehlt"), 10);
    ASSERT_EQ(read.Result, TFileReadResult::CouldNotOpen);
    EXPECT_EQ(read.Error, 2);
    EXPECT_EQ(read.Reason, SystemErrorText(2));
}

TEST(SystemError, TextsAreUtf8WithoutALineEnd)
{
    // A handful of small codes: each text must be non-empty, valid UTF-8 and end without a line
    // break.
    for (const int code : {1, 2, 5, 13, 32}) {
        const std::string text = SystemErrorText(code);
        ASSERT_FALSE(text.empty()) << code;
        EXPECT_TRUE(IsUtf8(text)) << text;
        EXPECT_NE(text.back(), '\n') << code;
        EXPECT_NE(text.back(), '\r') << code;
    }
}

TEST(EOSError, FromSystemCodeNamesTheCodeAndTheSystemsText)
{
    const EOSError error = EOSError::FromSystemCode(2);
    EXPECT_EQ(error.ErrorCode(), 2);
    // The message is a fixed line naming the code, then the system's own text.
    EXPECT_EQ(error.Message(), "Systemfehler. Code: 2.\n" + SystemErrorText(2));
}

TEST(EOSError, RaiseLastOSErrorTakesTheLastFailedCall)
{
    TTempFolder folder;
    // The failed open sets the error that RaiseLastOSError reads, so no other call may fail in
    // between.
    ASSERT_EQ(OpenFile(folder.Path("fehlt"), "rb"), nullptr);
    try {
        RaiseLastOSError();
    } catch (const EOSError& error) {
        EXPECT_EQ(error.ErrorCode(), 2);
        EXPECT_EQ(error.Message(), EOSError::FromSystemCode(2).Message());
    }
}

} // namespace
