#pragma once

#include "StatusReport.h"
#include "TextGrid.h"
#include "WatchLayout.h"
#include "ZELLink.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The live view of status --watch. On a terminal it takes the terminal's
// size at every poll, works on the alternate screen with the cursor hidden
// and redraws only the cells that changed; anything else (a pipe, a file)
// gets each poll's view for 80 x 24 as lines of text.
class TWatchView {
public:
    TWatchView(std::ostream& out, bool terminal);
    ~TWatchView();
    TWatchView(const TWatchView&) = delete;
    TWatchView& operator=(const TWatchView&) = delete;

    void Show(const TIdentityBlock& identity, const TStatusReportRows& rows, const std::vector<TStatusKind>& kinds,
              const std::string& timestamp);
    // A failed poll: on a terminal the line takes the place of the state line
    // of the view last shown until the next poll; elsewhere it is a line.
    void ShowGap(const std::string& line);

private:
    std::ostream& FOut;
    bool FTerminal;
    std::unique_ptr<TTextGrid> FShown;
};
