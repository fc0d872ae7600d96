/*
 * Checks how SetModemLine edits the three modem lines of group 2, which sit after the port and
 * mode characters at 17835 and 17836 and before the four-byte trailer at the end. Each test starts
 * from the 17847-byte new document. A longer or shorter text grows or shrinks the document by the
 * difference and moves the later lines and the trailer, while the bytes in front of the edited
 * line stay as they were. A rejected call, for a bad index, a text over 20 characters or a text
 * holding CR or LF, leaves every byte unchanged.
 */
#include "document/ZELFile.h"

#include "tests/common/ProgramFileBytes.h"

#include <gtest/gtest.h>

namespace {


class ModemLineTest : public testing::Test {
protected:
    void SetUp() override
    {
        Document.NewDocument();
        // NewBytes keeps the untouched new document so that tests can compare whole files or
        // prefixes against it after editing.
        NewBytes = DocumentBytes(Document);
    }
    std::string Bytes(int32_t offset, std::size_t count) const
    {
        return DocumentBytes(Document).substr(static_cast<std::size_t>(offset), count);
    }
    TZELFile Document;
    std::string NewBytes;
};

TEST_F(ModemLineTest, LongerLineGrowsTheDocumentAndMovesWhatFollows)
{
    Document.SetModemLine(1, "ATZ");
    ASSERT_EQ(Document.Size(), 17850);
    EXPECT_EQ(Bytes(17837, 13), std::string("\r\nATZ\r\n\r\n\x1C\x1C\x30\x30"));
    EXPECT_EQ(Document.LineOffset(2, 0), 17837);
    EXPECT_EQ(Document.LineOffset(2, 1), 17839);
    EXPECT_EQ(Document.LineOffset(2, 2), 17844);
    EXPECT_EQ(Bytes(0, 17837), NewBytes.substr(0, 17837));
}

TEST_F(ModemLineTest, EmptyTextGivesBackTheNewDocument)
{
    Document.SetModemLine(1, "ATZ");
    // Setting the text back to empty removes those three bytes again, so the bytes and the offsets
    // match the new document.
    Document.SetModemLine(1, "");
    EXPECT_EQ(DocumentBytes(Document), NewBytes);
    EXPECT_EQ(Document.LineOffset(2, 2), 17841);
}

TEST_F(ModemLineTest, ShorterLineShrinksTheDocument)
{
    Document.SetModemLine(2, std::string(20, 'x'));
    Document.SetModemLine(0, std::string(20, '0'));
    Document.SetModemLine(0, "AT&F");
    EXPECT_EQ(Document.Size(), 17847 + 4 + 20);
    EXPECT_EQ(Document.LineOffset(2, 1), 17837 + 6);
    EXPECT_EQ(Document.LineOffset(2, 2), 17837 + 8);
    EXPECT_EQ(Bytes(17837, 6 + 2 + 22 + 4), "AT&F\r\n\r\n" + std::string(20, 'x') + "\r\n\x1C\x1C" "00");
}

TEST_F(ModemLineTest, SameLengthChangesOnlyTheContent)
{
    Document.SetModemLine(2, "ATD1");
    Document.SetModemLine(2, "ATD2");
    EXPECT_EQ(Document.Size(), 17851);
    EXPECT_EQ(Bytes(17841, 10), std::string("ATD2\r\n\x1C\x1C" "00"));
}

TEST_F(ModemLineTest, PortAndModeCharactersStayInFrontOfTheModemLines)
{
    Document.SetModemLine(0, std::string(20, 'M'));
    Document.SetPortChar('1');
    Document.SetModeChar('X');
    EXPECT_EQ(Bytes(17835, 4), "1XMM");
    EXPECT_EQ(Document.LineOffset(2, 1), 17837 + 22);
    // A carriage return is accepted as the port character and stored unchanged.
    Document.SetPortChar(0x0D);
    EXPECT_EQ(Bytes(17835, 1), "\r");
}

TEST_F(ModemLineTest, WrongIndexIsRejectedBeforeTheLength)
{
    EXPECT_THROW(Document.SetModemLine(3, "ATZ"), EZELFileInvalidIndex);
    EXPECT_THROW(Document.SetModemLine(-1, "ATZ"), EZELFileInvalidIndex);
    // An index outside 0 to 2 is reported as InvalidIndex even when the text is also too long, so
    // the index is checked first.
    EXPECT_THROW(Document.SetModemLine(3, std::string(21, 'x')), EZELFileInvalidIndex);
    EXPECT_EQ(DocumentBytes(Document), NewBytes);
}

TEST_F(ModemLineTest, TooLongTextLeavesTheDocumentAlone)
{
    // Twenty characters is the longest line accepted, and 21 raise TextTooLong.
    Document.SetModemLine(0, std::string(20, 'x'));
    const std::string before = DocumentBytes(Document);
    EXPECT_THROW(Document.SetModemLine(0, std::string(21, 'y')), EZELFileTextTooLong);
    EXPECT_EQ(DocumentBytes(Document), before);
}

TEST_F(ModemLineTest, LineBreaksInTheTextAreRejected)
{
    EXPECT_THROW(Document.SetModemLine(0, "AT\rZ"), EZELFileInvalidValue);
    EXPECT_THROW(Document.SetModemLine(0, "AT\nZ"), EZELFileInvalidValue);
    EXPECT_EQ(DocumentBytes(Document), NewBytes);
    EXPECT_TRUE(TZELFile::CheckLineStructure(Document.Data(), Document.Size()));
}

TEST_F(ModemLineTest, ChangedDocumentKeepsAValidStructure)
{
    Document.SetModemLine(0, std::string(20, 'a'));
    Document.SetModemLine(1, "b");
    Document.SetModemLine(2, std::string(19, 'c'));
    EXPECT_TRUE(TZELFile::CheckLineStructure(Document.Data(), Document.Size()));
}

} // namespace
