#pragma once

#include <cstdint>

// How a transaction with the controller ended: Ok, or one of the failure
// kinds of the link. The values are the codes the user is shown.
enum class TResultCode : uint8_t {
    Ok = 0,
    OpenFailed = 1,
    CloseFailed = 2,
    ReadFailed = 3,
    WriteFailed = 4,
    NotReady = 5,
    ProtocolError = 6,
    Refused = 7,
    InternalError = 8,
};
// The spelling the callers grew up with.
using ZELResult = TResultCode;

// The code as the number printed in texts and JSON.
constexpr int ResultCodeNumber(TResultCode code)
{
    return static_cast<int>(code);
}
