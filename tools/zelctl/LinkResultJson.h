#pragma once

#include "link/ZELLink.h"
#include "tools/zelctl/Json.h"

// A link's result as JSON members: "result_code" (0..8, the exit status of a
// failed command), "link_result" (its stable name, e.g. "not_ready") and
// "link_result_text" (the message shown). "result" is VERIFY's comparison.
TJson LinkResultJson(TResultCode code);
