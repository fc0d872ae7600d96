/*
 * Tests StampClock, which writes a clock reading as BCD into bytes 8184 to 8191 of a program built
 * by BuildDefaultProgram and keeps bit 7 of two of those bytes. It also tests ReadPcClock, which
 * reads the local clock with Sunday as weekday 1.
 */
#include "document/DefaultProgram.h"

#include "tests/common/DocumentFields.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

using namespace std::string_literals;

namespace {

struct TStampCase {
    const char* Name;
    TClockReading Now;
    uint8_t Bit7; // set in bytes 8185 and 8189 before the stamp
    std::string Expected; // bytes 8184..8191
};

class StampClockBytes : public testing::TestWithParam<TStampCase> {};

TEST_P(StampClockBytes, WritesBcdAndKeepsBit7)
{
    TSettingsList settings;
    ApplyDefaultSettings(settings);
    TZELFile document;
    BuildDefaultProgram(document, settings, 1, {2006, 3, 5, 0, 0, 0, 1});
    TZELImage image {};
    document.GetImage(image);
    // Bit 7 is combined with low bits that the stamp must overwrite, so only bit 7 may survive.
    image[8185] = static_cast<uint8_t>(GetParam().Bit7 | 0x33);
    image[8189] = static_cast<uint8_t>(GetParam().Bit7 | 0x11);
    document.SetImage(image);
    const std::string before = Field(document, 0, document.Size());

    StampClock(document, GetParam().Now);

    EXPECT_EQ(Field(document, 8184, 8), GetParam().Expected);
    // Byte 8183 is left out of the comparison below: it may change with the stamp while the XOR
    // over the image stays zero.
    EXPECT_EQ(ImageXor(document), 0);
    const std::string after = Field(document, 0, document.Size());
    EXPECT_EQ(after.substr(0, 8183), before.substr(0, 8183));
    EXPECT_EQ(after.substr(8192), before.substr(8192));
}

// The bytes are 0x80, then second, minute, hour, weekday, day, month and two-digit year. For
// 14:07:09 on Sunday 5 March 2006 this gives 80 09 07 14 01 05 03 06. With bit 7 set, the second
// becomes 0x89 and the day 0x85. The last case needs "s" because its bytes contain zeros.
INSTANTIATE_TEST_SUITE_P(
    Moments, StampClockBytes,
    testing::Values(TStampCase {"Sunday5March2006", {2006, 3, 5, 14, 7, 9, 1}, 0x00,
                                "\x80\x09\x07\x14\x01\x05\x03\x06"},
                    TStampCase {"Bit7Kept", {2006, 3, 5, 14, 7, 9, 1}, 0x80, "\x80\x89\x07\x14\x01\x85\x03\x06"},
                    TStampCase {"LastSecondOf1999", {1999, 12, 31, 23, 59, 59, 6}, 0x00,
                                "\x80\x59\x59\x23\x06\x31\x12\x99"},
                    TStampCase {"Midnight2004", {2004, 1, 1, 0, 0, 0, 5}, 0x80, "\x80\x80\x00\x00\x05\x81\x01\x04"s}),
    [](const testing::TestParamInfo<TStampCase>& info) { return std::string(info.param.Name); });

TEST(StampClock, RaisesOnAnEmptyDocument)
{
    TZELFile document;
    // An empty document raises EZELFileEmpty and stays empty.
    EXPECT_THROW(StampClock(document, {2006, 3, 5, 14, 7, 9, 1}), EZELFileEmpty);
    EXPECT_TRUE(document.IsEmpty());
}

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    return *std::localtime(&now); // one thread: the shared result is safe
}

bool SameDay(const TClockReading& reading, const std::tm& local)
{
    return reading.Year == local.tm_year + 1900 && reading.Month == local.tm_mon + 1 && reading.Day == local.tm_mday;
}

TEST(ReadPcClock, GivesTodayWithSundayAsOne)
{
    const std::tm before = LocalNow();
    const TClockReading reading = ReadPcClock();
    const std::tm after = LocalNow();
    // Taking the date before and after the reading lets a run across midnight pass.
    EXPECT_TRUE(SameDay(reading, before) || SameDay(reading, after));
    using namespace std::chrono;
    const weekday day {sys_days {year {reading.Year} / month {static_cast<unsigned>(reading.Month)} /
                                 std::chrono::day {static_cast<unsigned>(reading.Day)}}};
    // c_encoding gives 0 for Sunday, so adding 1 makes Sunday 1 and Saturday 7.
    EXPECT_EQ(reading.Weekday, static_cast<int>(day.c_encoding()) + 1);
    EXPECT_GE(reading.Hour, 0);
    EXPECT_LE(reading.Hour, 23);
    EXPECT_GE(reading.Minute, 0);
    EXPECT_LE(reading.Minute, 59);
    EXPECT_GE(reading.Second, 0);
    EXPECT_LE(reading.Second, 59);
}

} // namespace
