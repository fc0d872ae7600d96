// zelctl's report of a controller's identity and status blocks: the text
// output is UTF-8, and the JSON object of one snapshot is valid JSON (string
// escapes, controller texts converted from code page 437). The input is that
// of the status target (StatusInput.h).
#include "tools/zelctl/IdentityReport.h"
#include "tools/zelctl/StatusReport.h"

#include "fuzz/JsonCheck.h"
#include "fuzz/StatusInput.h"

#include <sstream>

namespace {

constexpr std::size_t MaxInputSize = 256;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MaxInputSize)
        return 0;
    TFuzzInput in(data, size);
    const TStatusInput input(in);
    const TZELFile& document = input.Document();
    const TStatusReportRows rows = DecodeStatusReport(input.Block, document);
    std::ostringstream text;
    PrintIdentity(text, input.Identity);
    PrintStatusRows(text, rows);
    Require(TJsonCheck::IsUtf8(text.str()), "the text output is not UTF-8");
    const std::string json =
        JsonLine({{"identity", IdentityJson(input.Identity)}, {"kinds", StatusKindsJson(rows)}});
    Require(TJsonCheck::IsValid(json), "the JSON output is not valid JSON");
    return 0;
}
