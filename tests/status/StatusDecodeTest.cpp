/*
 * Checks the decoding of a status block. FormatStatusValue reads a 16-bit word, low byte first, at
 * Offset + 2 · Index. It prints the word as a counter, as tenths of seconds, or as a weekday and
 * time. It gives an empty string for a word that does not fit in the block or for an unknown
 * format. StatusBitSet, the captions and the image indexes are each checked against a table of
 * their own.
 */
#include "status/StatusDecode.h"

#include <gtest/gtest.h>

namespace {

// There are two characters per day number, starting from day 0, so day 2 takes characters 4 and 5,
// "Mo".
const std::string DefaultWeekdays = "--SoMoDiMiDoFrSa";

// Packs the clock fields: day in bits 13–15, hour tens in 11–12, hour units in 7–10, minute tens
// in 4–6 and minute units in 0–3. So ClockWord(2, 1, 2, 3, 4) is 0x4934.
uint16_t ClockWord(unsigned day, unsigned hourTens, unsigned hourUnits, unsigned minuteTens, unsigned minuteUnits)
{
    return static_cast<uint16_t>(day << 13 | hourTens << 11 | hourUnits << 7 | minuteTens << 4 | minuteUnits);
}

struct TValueCase {
    const char* Name;
    int32_t Offset;
    int32_t Index;
    uint16_t Word; // placed where the row's word lies, when it lies inside the block
    std::string Weekdays;
    int Format;
    std::string Expected;
};

void PrintTo(const TValueCase& row, std::ostream* out)
{
    *out << row.Name;
}

class FormatStatusValueTest : public ::testing::TestWithParam<TValueCase> {};

TEST_P(FormatStatusValueTest, WritesTheWord)
{
    const TValueCase& row = GetParam();
    TStatusBlock block {};
    block.fill(0xEE); // neighbours that must not leak into the value
    const int32_t first = row.Offset + 2 * row.Index;
    // A word whose second byte would fall outside the block is not written, and such a row expects
    // an empty string. At Offset 191 only byte 191 exists.
    if (first + 1 < static_cast<int32_t>(block.size())) {
        block[first] = static_cast<uint8_t>(row.Word & 0xFF);
        block[first + 1] = static_cast<uint8_t>(row.Word >> 8);
    }
    EXPECT_EQ(FormatStatusValue(block, row.Weekdays, row.Offset, row.Index, row.Format), row.Expected);
}

// 0xFFFF shows that the fields are printed as packed, without checks: day 7 is Sa, and hour units
// 15 and minute units 15 give "315:715". A weekday string of 13 characters holds only the "F" of
// day 6 and nothing of day 7. Timers print tenths with four digits before the point, so 1234
// becomes 0123.4s.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatStatusValueTest,
    ::testing::Values(
        TValueCase {"CounterZero", 32, 0, 0, "", vfNumber, "00000"},
        TValueCase {"CounterMax", 32, 15, 65535, "", vfNumber, "65535"},
        TValueCase {"TimerZero", 64, 0, 0, "", vfSeconds, "0000.0s"},
        TValueCase {"TimerSeven", 64, 3, 7, "", vfSeconds, "0000.7s"},
        TValueCase {"Timer1234", 64, 4, 1234, "", vfSeconds, "0123.4s"},
        TValueCase {"TimerMax", 64, 15, 65535, "", vfSeconds, "6553.5s"},
        TValueCase {"MondayNoon", 64, 15, ClockWord(2, 1, 2, 3, 4), DefaultWeekdays, vfWeekdayTime, "Mo.12:34"},
        TValueCase {"SaturdayNight", 64, 15, ClockWord(7, 2, 3, 5, 9), DefaultWeekdays, vfWeekdayTime, "Sa.23:59"},
        TValueCase {"DayZero", 64, 15, 0, DefaultWeekdays, vfWeekdayTime, "--.00:00"},
        TValueCase {"AllBitsSet", 96, 0, 0xFFFF, DefaultWeekdays, vfWeekdayTime, "Sa.315:715"},
        TValueCase {"ShortWeekdaysOneCharacter", 64, 0, ClockWord(6, 0, 8, 1, 5), "--SoMoDiMiDoF", vfWeekdayTime,
                    "F.08:15"},
        TValueCase {"ShortWeekdaysNoCharacter", 64, 0, ClockWord(7, 0, 8, 1, 5), "--SoMoDiMiDoF", vfWeekdayTime,
                    ".08:15"},
        TValueCase {"FormatThreeIsEmpty", 96, 0, 1, "", 3, ""},
        TValueCase {"NegativeFormatIsEmpty", 96, 0, 1, "", -1, ""},
        TValueCase {"LastWordReads190And191", 96, 47, 0x1234, "", vfNumber, "04660"},
        TValueCase {"WordStartingAt191IsEmpty", 191, 0, 0, "", vfNumber, ""},
        TValueCase {"WordBeyondTheBlockIsEmpty", 96, 48, 0, "", vfNumber, ""}),
    [](const ::testing::TestParamInfo<TValueCase>& info) { return info.param.Name; });

// Bit i lies in byte Offset + i / 8, at bit i % 8. With offset 8, bit 127 is bit 7 of byte 23.
// With offset 184, bit 64 would be in byte 192, past the block, and reads as clear.
TEST(StatusBitSetTest, CountsBitsFromTheLowestOfTheFirstByte)
{
    TStatusBlock block {};
    block[0] = 0x01;
    block[3] = 0x80;
    block[23] = 0x80;
    block[191] = 0x80;
    for (int32_t i = 0; i < 32; ++i)
        EXPECT_EQ(StatusBitSet(block, 0, i), i == 0 || i == 31) << "input " << i + 1;
    EXPECT_TRUE(StatusBitSet(block, 8, 127));
    EXPECT_FALSE(StatusBitSet(block, 8, 126));
    EXPECT_TRUE(StatusBitSet(block, 184, 63));
    EXPECT_FALSE(StatusBitSet(block, 184, 64));
    EXPECT_FALSE(StatusBitSet(block, 192, 0));
}

TEST(StatusKindCaptionTest, CaptionsStartWithABlank)
{
    const std::vector<std::string> captions = {" INPUT", " OUTPUT", " MARKER", " FLAG", " COUNTER", " TIMER", " CONSTANT"};
    for (int kind = 0; kind < 7; ++kind)
        EXPECT_EQ(StatusKindCaption(kind), captions[kind]);
    EXPECT_EQ(StatusKindCaption(7), "");
    EXPECT_EQ(StatusKindCaption(-1), "");
}

// Each kind has two images, off then on. Constants have one image for both states.
TEST(StatusImageIndexTest, OnIsOddOffIsEvenConstantsTwelve)
{
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(StatusImageIndex(kind, true), 2 * kind + 1);
        EXPECT_EQ(StatusImageIndex(kind, false), 2 * kind);
    }
    EXPECT_EQ(StatusImageIndex(skConstant, true), 12);
    EXPECT_EQ(StatusImageIndex(skConstant, false), 12);
    EXPECT_EQ(StatusImageIndex(7, true), StatusNoImage);
}

} // namespace
