/*
 * Checks that ControllerStateOf picks a state from byte 0 of an identity block alone, and that
 * ControllerStateText gives each state its message. Each row fills the other bytes with 0xFF, so a
 * result that depended on them would not match the table. In the rows the lowest set bit wins: bit
 * 0 gives 1, bits 1 to 4 give 2 to 5, and bits 5 to 7 give 6.
 */
#include "status/ControllerState.h"

#include <gtest/gtest.h>

namespace {

struct TStateCase {
    const char* Name;
    uint8_t StateByte;
    int State;
    std::string Message;
};

void PrintTo(const TStateCase& row, std::ostream* out)
{
    *out << row.Name;
}

class ControllerStateTest : public ::testing::TestWithParam<TStateCase> {};

TEST_P(ControllerStateTest, LowestOfBitsZeroToFourDecides)
{
    TIdentityBlock identity {};
    identity.fill(0xFF);
    // With 0x03, bits 0 and 1 are both set and state 1 is expected, so bit 0 wins.
    identity[0] = GetParam().StateByte;
    const int state = ControllerStateOf(identity);
    EXPECT_EQ(state, GetParam().State);
    EXPECT_EQ(ControllerStateText(state), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    StateBytes, ControllerStateTest,
    ::testing::Values(TStateCase {"None", 0x00, 0, "Es liegt kein besonderer Zustand der ZEL vor."},
                      TStateCase {"ProgramErrorWinsOverRunTime", 0x03, 1, "ZEL: PROGRAM-Error!"},
                      TStateCase {"RunTimeError", 0x02, 2, "ZEL: RUN-TIME-Error!"},
                      TStateCase {"LoadError", 0x04, 3, "ZEL: LOAD-Error!"},
                      TStateCase {"ResetWinsOverBattery", 0x18, 4, "ZEL: RESET-Mode!"},
                      TStateCase {"Battery", 0x10, 5, "ZEL:REPLACE BATTERY!"},
                      TStateCase {"BatteryWinsOverHighBits", 0xF0, 5, "ZEL:REPLACE BATTERY!"},
                      TStateCase {"StopBit5", 0x20, 6, "ZEL: STOP-Mode!"},
                      TStateCase {"StopBit6", 0x40, 6, "ZEL: STOP-Mode!"},
                      TStateCase {"StopBit7", 0x80, 6, "ZEL: STOP-Mode!"},
                      TStateCase {"StopAllHighBits", 0xE0, 6, "ZEL: STOP-Mode!"}),
    [](const ::testing::TestParamInfo<TStateCase>& info) { return info.param.Name; });

// Numbers above or below the seven states share one message.
TEST(ControllerStateTextTest, OtherNumbersAreAnInternalError)
{
    EXPECT_EQ(ControllerStateText(7), "Es liegt ein interner Fehler vor.");
    EXPECT_EQ(ControllerStateText(-1), "Es liegt ein interner Fehler vor.");
}

} // namespace
