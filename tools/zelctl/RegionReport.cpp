/*
 * Reports VERIFY's and diff's comparison of program regions, as text lines or as JSON members. A
 * region differs exactly when its item list is non-empty; the overall result is whether any region
 * flag from RegionFlagsOf is set. The JSON form adds each region's number, name, result and its
 * differing items, whose shown values are split back into a text and its bytes by AddItemValue.
 */
#include "tools/zelctl/RegionReport.h"

#include <algorithm>
#include <string_view>

namespace {

// The result of a comparison: the stable name for scripts and the text shown.
const char* ResultName(bool differs)
{
    return differs ? "differs" : "equal";
}

const char* ResultText(bool differs)
{
    return differs ? "verschieden" : "identisch";
}

bool AnyDiffers(const TRegionItems& regions)
{
    const TRegionFlags flags = RegionFlagsOf(regions);
    // The overall result is true as soon as one region flag is set.
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

void PrintLines(std::ostream& out, const TRegionItems& regions, bool detail)
{
    for (int region = 0; region < ZELRegionCount; ++region) {
        const auto& items = regions[static_cast<std::size_t>(region)];
        // Each region is listed in index order; its differing items follow only in the detail
        // style.
        out << RegionName(region) << ": " << ResultText(!items.empty()) << '\n';
        if (!detail)
            continue;
        for (const TImageItem& item : items)
            out << "  " << item.Name << ": Datei " << item.FileValue << ", Steuerung " << item.ControllerValue << '\n';
    }
}

// An item's value as shown, "side" its member: a text loses the quotes it is
// shown in, and the bytes shown beside a text ("\"A\" (41 00)") become a
// member of their own, "<side>_bytes".
void AddItemValue(TJson& item, const std::string& side, const std::string& shown)
{
    const std::size_t close = shown.rfind('"');
    // Since a value starting with a quote always contains one, rfind never returns npos here; a
    // close at 0 means a lone quote and the value is kept unchanged.
    if (shown.empty() || shown.front() != '"' || close == 0) {
        item[side] = shown;
        return;
    }
    item[side] = shown.substr(1, close - 1);
    constexpr std::string_view BytesStart = " (";
    // For "\"A\" (41 00)", size 11 and close 2, the text is "A" and the bytes start at 5 with
    // length 5, giving "41 00"; a value without the trailing parenthesized part gets no bytes
    // member.
    if (shown.size() > close + 1 + BytesStart.size() && shown.back() == ')')
        item[side + "_bytes"] = shown.substr(close + 1 + BytesStart.size(), shown.size() - close - 2 - BytesStart.size());
}

TJson RegionJson(int region, const std::vector<TImageItem>& items)
{
    TJson differing = TJson::array();
    for (const TImageItem& item : items) {
        TJson json = {{"name", item.Name}};
        AddItemValue(json, "file", item.FileValue);
        AddItemValue(json, "controller", item.ControllerValue);
        differing.push_back(std::move(json));
    }
    return {{"region", region},
            {"name", RegionName(region)},
            {"result", ResultName(!items.empty())},
            {"result_text", ResultText(!items.empty())},
            {"items", differing}};
}

} // namespace

bool AddRegionReport(TCommandJson& json, const TRegionItems& regions)
{
    const bool differs = AnyDiffers(regions);
    json["result"] = ResultName(differs);
    json["result_text"] = ResultText(differs);
    TJson list = TJson::array();
    for (int region = 0; region < ZELRegionCount; ++region)
        list.push_back(RegionJson(region, regions[static_cast<std::size_t>(region)]));
    json["regions"] = list;
    return differs;
}

bool PrintRegionReport(std::ostream& out, const TRegionItems& regions, TRegionReportStyle style)
{
    // Prints first, then computes the overall result separately, so printing does not depend on
    // it.
    PrintLines(out, regions, style == TRegionReportStyle::Detail);
    return AnyDiffers(regions);
}

const std::vector<TOptionSpec> RegionReportOptions = {{"--detail", false}, {"--json", false}};

TRegionReportStyle RegionReportStyle(const TArguments& arguments)
{
    return arguments.Has("--detail") ? TRegionReportStyle::Detail : TRegionReportStyle::Lines;
}
