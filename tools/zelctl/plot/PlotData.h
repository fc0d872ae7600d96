#pragma once

#include "polling/StatusRecording.h"
#include "tools/zelctl/plot/PlotColumns.h"

#include <functional>
#include <string>
#include <vector>

// What a picture needs of a recording: the operands chosen, their values
// reduced to pixel columns, and how many rows (polls with values) and gaps
// there were.
struct TPlotData {
    std::vector<std::string> Names;
    TPlotColumns Columns;
    std::size_t Rows = 0;
    std::size_t Gaps = 0;
    std::vector<std::string> Warnings; // a half-written last row that was skipped
};

// Reads a recording for a picture in two passes over the file, in bounded
// memory whatever its length: the first reads only the timestamps (for the
// time range), the second reduces the rows to columns as they come. Rows
// added to the file between the passes (a recording still running) are left
// out. Raises EStatusRecording as TStatusRecordingReader does.
class TPlotDataReader {
public:
    TPlotDataReader(const std::string& path, const std::function<bool(const std::string&)>& keep,
                    const TRecordingReadLimits& limits);
    // The operands kept, known before the rows are read.
    const std::vector<std::string>& Names() const { return FReader.Names(); }
    TPlotData Read(int columns);

private:
    std::string FPath;
    std::function<bool(const std::string&)> FKeep;
    TRecordingReadLimits FLimits;
    TStatusRecordingReader FReader;
};
