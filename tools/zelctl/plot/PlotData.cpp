/*
 * Reads a recording twice for a picture. FReader, opened by the constructor, counts the rows and
 * finds their time range. A second reader, opened anew on the same path with the same filter and
 * limits, then feeds the columns.
 */
#include "tools/zelctl/plot/PlotData.h"

#include <algorithm>
#include <limits>

TPlotDataReader::TPlotDataReader(const std::string& path, const std::function<bool(const std::string&)>& keep,
                                 const TRecordingReadLimits& limits)
    : FPath(path), FKeep(keep), FLimits(limits), FReader(path, keep, limits)
{
}

TPlotData TPlotDataReader::Read(int columns)
{
    int64_t first = std::numeric_limits<int64_t>::max();
    int64_t last = std::numeric_limits<int64_t>::min();
    std::size_t lines = 0;
    // Uses min and max instead of the first and last time, so times out of order still give the
    // full range.
    for (int64_t ms = 0; FReader.NextTime(ms); ++lines) {
        first = std::min(first, ms);
        last = std::max(last, ms);
    }
    TPlotData data;
    data.Names = FReader.Names();
    if (lines == 0)
        first = last = 0;
    data.Columns = TPlotColumns(data.Names.size(), columns, first, last);
    TStatusRecordingReader rows(FPath, FKeep, FLimits);
    TStatusRecordingRow row;
    // Stops after the number of rows counted in the first pass, so rows appended since then are
    // left out.
    for (std::size_t i = 0; i < lines && rows.Next(row); ++i) {
        if (row.Gap) {
            data.Columns.AddGap(row.TimeMs);
            ++data.Gaps;
        } else {
            data.Columns.Add(row.TimeMs, row.Values);
            ++data.Rows;
        }
    }
    // The warnings come from the first pass.
    data.Warnings = FReader.Warnings();
    return data;
}
