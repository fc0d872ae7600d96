#pragma once

#include "Arguments.h"
#include "RegionItems.h"

#include <ostream>
#include <string>

enum class TRegionReportStyle {
    Lines,  // one line per region in region order, "<region>: identisch" or "<region>: verschieden"
    Detail, // the lines, and below each differing region its items, "  <item>: Datei <value>, Steuerung <value>"
    Json,   // one JSON object: "differs", and "regions" with each region's name, result and items
};

// The regions as VERIFY's result list reads, with the file's and the
// controller's values of the differing items as style asks. Returns true
// when any region differs.
bool PrintRegionReport(std::ostream& out, const TRegionItems& regions, TRegionReportStyle style);

// Each region with its name, result and differing items, as a JSON array.
std::string RegionsJson(const TRegionItems& regions);

// The options that choose the style: --detail, --json (which wins).
extern const std::vector<TOptionSpec> RegionReportOptions;
TRegionReportStyle RegionReportStyle(const TArguments& arguments);

// Their help, for the help texts of diff and verify.
#define REGION_REPORT_HELP \
    "  --detail       unter jedem verschiedenen Bereich seine verschiedenen Elemente\n" \
    "                 mit dem Wert der Datei und dem der Steuerung\n" \
    "  --json         das Ergebnis, auch ein positives, als ein JSON-Objekt mit den\n" \
    "                 Elementen jedes Bereichs\n"
