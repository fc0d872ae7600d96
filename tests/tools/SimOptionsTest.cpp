/*
 * Checks ParseSimOptions, which fills TSimOptions from command-line words and reports a message on
 * failure. One test sets every option at once, another checks the default delay of the delay
 * fault, and a table lists argument lists that must be refused. A last test round-trips every
 * fault through SimFaultName and ParseSimFault.
 */
#include "tools/zelsim/SimOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(SimOptionsTest, ReadsEveryOption)
{
    TSimOptions options;
    std::string error;
    // "--force", "--no-pace" and "--log" take no value; every other option takes the next word.
    ASSERT_TRUE(ParseSimOptions({"--port", "3", "--link", "/tmp/x", "--force", "--image", "A.ZEL", "--number", "0x1234",
                                 "--state", "32", "--type", "T", "--second", "S", "--no-pace", "--fault",
                                 "short-status", "--delay", "150", "--log"},
                                options, error))
        << error;
    EXPECT_EQ(options.Port, 3);
    EXPECT_EQ(options.LinkPath, "/tmp/x");
    EXPECT_TRUE(options.Force);
    EXPECT_EQ(options.ImageFile, "A.ZEL");
    // "0x1234" is read as hexadecimal, 4660.
    EXPECT_EQ(options.Number, 4660);
    EXPECT_EQ(options.State, 32);
    EXPECT_EQ(options.Type, "T");
    EXPECT_EQ(options.Second, "S");
    EXPECT_FALSE(options.Pacing);
    EXPECT_EQ(options.Fault, TSimFault::ShortStatus);
    EXPECT_EQ(options.DelayMs, 150);
    EXPECT_TRUE(options.Log);
}

TEST(SimOptionsTest, DelayFaultWithoutDelayWaitsLongerThanTheTimeout)
{
    TSimOptions options;
    std::string error;
    ASSERT_TRUE(ParseSimOptions({"--fault", "delay"}, options, error));
    // Without --delay, the delay fault still gets a default above 100 ms.
    EXPECT_GT(options.DelayMs, 100);
}

struct TBadCase {
    const char* Name;
    std::vector<std::string> Arguments;
};

// Lets gtest print a row by its name instead of its bytes.
void PrintTo(const TBadCase& row, std::ostream* out)
{
    *out << row.Name;
}

class BadSimOptionsTest : public ::testing::TestWithParam<TBadCase> {};

TEST_P(BadSimOptionsTest, AreRejectedWithAMessage)
{
    TSimOptions options;
    std::string error;
    EXPECT_FALSE(ParseSimOptions(GetParam().Arguments, options, error));
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BadSimOptionsTest,
    ::testing::Values(TBadCase {"UnknownOption", {"--speed", "9600"}}, TBadCase {"MissingValue", {"--port"}},
                      TBadCase {"NumberTooLarge", {"--number", "65536"}}, TBadCase {"StateTooLarge", {"--state", "256"}},
                      TBadCase {"NotANumber", {"--port", "three"}}, TBadCase {"TrailingGarbage", {"--delay", "10ms"}},
                      TBadCase {"UnknownFault", {"--fault", "fire"}}, TBadCase {"PortZero", {"--port", "0"}},
                      TBadCase {"PortTen", {"--port", "10"}}),
    [](const ::testing::TestParamInfo<TBadCase>& info) { return info.param.Name; });

TEST(SimFaultNameTest, EveryFaultHasANameThatParsesBack)
{
    for (const TSimFault fault : AllSimFaults()) {
        TSimFault parsed = TSimFault::None;
        // Every fault's name must parse back to the same fault.
        ASSERT_TRUE(ParseSimFault(SimFaultName(fault), parsed)) << SimFaultName(fault);
        EXPECT_EQ(parsed, fault);
    }
}

} // namespace
