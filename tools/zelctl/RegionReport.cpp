#include "RegionReport.h"

#include "Json.h"

#include <algorithm>

namespace {

const char* ResultText(bool differs)
{
    return differs ? "verschieden" : "identisch";
}

void PrintLines(std::ostream& out, const TRegionItems& regions, bool detail)
{
    for (int region = 0; region < ZELRegionCount; ++region) {
        const auto& items = regions[static_cast<std::size_t>(region)];
        out << RegionName(region) << ": " << ResultText(!items.empty()) << '\n';
        if (!detail)
            continue;
        for (const TImageItem& item : items)
            out << "  " << item.Name << ": Datei " << item.FileValue << ", Steuerung " << item.ControllerValue << '\n';
    }
}

void PrintJson(std::ostream& out, const TRegionItems& regions, bool differs)
{
    out << "{\"differs\": " << (differs ? "true" : "false") << ", \"regions\": " << RegionsJson(regions) << "}\n";
}

} // namespace

std::string RegionsJson(const TRegionItems& regions)
{
    std::string json = "[";
    for (int region = 0; region < ZELRegionCount; ++region) {
        const auto& items = regions[static_cast<std::size_t>(region)];
        json += std::string(region == 0 ? "" : ", ") + "{\"region\": " + std::to_string(region) +
                ", \"name\": " + JsonString(RegionName(region)) + ", \"result\": \"" + ResultText(!items.empty()) +
                "\", \"items\": [";
        for (std::size_t i = 0; i < items.size(); ++i)
            json += std::string(i == 0 ? "" : ", ") + "{\"name\": " + JsonString(items[i].Name) +
                    ", \"file\": " + JsonString(items[i].FileValue) +
                    ", \"controller\": " + JsonString(items[i].ControllerValue) + '}';
        json += "]}";
    }
    return json + "]";
}

bool PrintRegionReport(std::ostream& out, const TRegionItems& regions, TRegionReportStyle style)
{
    const TRegionFlags flags = RegionFlagsOf(regions);
    const bool differs = std::find(flags.begin(), flags.end(), true) != flags.end();
    if (style == TRegionReportStyle::Json)
        PrintJson(out, regions, differs);
    else
        PrintLines(out, regions, style == TRegionReportStyle::Detail);
    return differs;
}

const std::vector<TOptionSpec> RegionReportOptions = {{"--detail", false}, {"--json", false}};

TRegionReportStyle RegionReportStyle(const TArguments& arguments)
{
    if (arguments.Has("--json"))
        return TRegionReportStyle::Json;
    return arguments.Has("--detail") ? TRegionReportStyle::Detail : TRegionReportStyle::Lines;
}
