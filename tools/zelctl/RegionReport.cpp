#include "RegionReport.h"

bool PrintRegionLines(std::ostream& out, const TRegionFlags& differs)
{
    bool any = false;
    for (int region = 0; region < ZELRegionCount; ++region) {
        const bool different = differs[static_cast<std::size_t>(region)];
        out << RegionName(region) << ": " << (different ? "verschieden" : "identisch") << '\n';
        any = any || different;
    }
    return any;
}
