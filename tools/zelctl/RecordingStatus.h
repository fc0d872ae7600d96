#pragma once

#include <string>

// What status --record tells on the way: where it writes, in one line on
// stderr as it starts, and how big the file has grown: as a note for the
// watch screen, or on a line of stderr redrawn in place when that is a
// terminal nothing else is shown on. Scripts get the first line only.
class TRecordingStatus {
public:
    TRecordingStatus(const std::string& path, bool sizeLine);

    // After a row: "Aufzeichnung: 1,2 MB", also on the size line.
    std::string Update();
    // A line for stderr, written where the size line stood, which then
    // follows below it.
    void PrintLine(const std::string& line);
    // Ends the size line where one was drawn.
    void Finish();

private:
    void DrawSize();

    std::string FPath;
    bool FSizeLine;
    std::string FNote;
    std::string FShownLine;
};
