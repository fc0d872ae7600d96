/*
 * Builds a link result's JSON members from its number (ResultCodeNumber), a stable snake_case name
 * and the LinkResultText message.
 */
#include "tools/zelctl/LinkResultJson.h"

namespace {

const char* LinkResultName(TResultCode code)
{
    switch (code) {
    case ZELResult::Ok:
        return "ok";
    case ZELResult::OpenFailed:
        return "open_failed";
    case ZELResult::CloseFailed:
        return "close_failed";
    case ZELResult::ReadFailed:
        return "read_failed";
    case ZELResult::WriteFailed:
        return "write_failed";
    case ZELResult::NotReady:
        return "not_ready";
    case ZELResult::ProtocolError:
        return "protocol_error";
    case ZELResult::Refused:
        return "refused";
    case ZELResult::InternalError:
        // InternalError falls through to the return below, which also catches any value outside
        // the listed cases, so every code gets a name.
        break;
    }
    return "internal_error";
}

} // namespace

TJson LinkResultJson(TResultCode code)
{
    return {{"result_code", ResultCodeNumber(code)},
            {"link_result", LinkResultName(code)},
            {"link_result_text", LinkResultText(code)}};
}
