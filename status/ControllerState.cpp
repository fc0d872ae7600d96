/*
 * Maps the state byte of an identity block to a controller state number, and that number to its
 * message.
 */
#include "status/ControllerState.h"

#include <array>

int ControllerStateOf(const TIdentityBlock& identity)
{
    const uint8_t state = identity[0];
    if (state == 0)
        return 0;
    // The lowest set bit wins, for example byte 0x0A, with bits 1 and 3 set, gives state 2.
    for (int bit = 0; bit <= 4; ++bit)
        if ((state >> bit & 1) != 0)
            return bit + 1;
    return 6;
}

const std::string& ControllerStateText(int state)
{
    static const std::array<std::string, 7> texts = {
        "Es liegt kein besonderer Zustand der ZEL vor.",
        "ZEL: PROGRAM-Error!",
        "ZEL: RUN-TIME-Error!",
        "ZEL: LOAD-Error!",
        "ZEL: RESET-Mode!",
        "ZEL:REPLACE BATTERY!",
        "ZEL: STOP-Mode!",
    };
    static const std::string unknown = "Es liegt ein interner Fehler vor.";
    // A negative number or one above 6 falls back to the internal error text.
    return state >= 0 && state < static_cast<int>(texts.size()) ? texts[state] : unknown;
}
