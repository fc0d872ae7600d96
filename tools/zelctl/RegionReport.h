#pragma once

#include "document/RegionItems.h"
#include "tools/zelctl/Arguments.h"
#include "tools/zelctl/CommandJson.h"

#include <ostream>
#include <string>

enum class TRegionReportStyle {
    Lines,  // one line per region in region order, "<region>: identisch" or "<region>: verschieden"
    Detail, // the lines, and below each differing region its items, "  <item>: Datei <value>, Steuerung <value>"
};

// The regions as VERIFY's result list reads, with the file's and the
// controller's values of the differing items as style asks. Returns true
// when any region differs.
bool PrintRegionReport(std::ostream& out, const TRegionItems& regions, TRegionReportStyle style);

// The same as the members "result" ("equal" or "differs"), "result_text"
// ("identisch" or "verschieden") and "regions": each region with its number,
// name, result and differing items. Returns true when any region differs.
bool AddRegionReport(TCommandJson& json, const TRegionItems& regions);

// The options of the report: --detail, and --json, which main takes.
extern const std::vector<TOptionSpec> RegionReportOptions;
TRegionReportStyle RegionReportStyle(const TArguments& arguments);

// Their help, for the help texts of diff and verify.
#define REGION_REPORT_HELP \
    "  --detail       unter jedem verschiedenen Bereich seine verschiedenen Elemente\n" \
    "                 mit dem Wert der Datei und dem der Steuerung\n" \
    JSON_HELP
