#pragma once

#include "link/ZELLink.h"
#include "tools/zelctl/Console.h"
#include "tools/zelctl/StatusReport.h"
#include "tools/zelctl/TextGrid.h"
#include "tools/zelctl/WatchKeys.h"
#include "tools/zelctl/WatchLayout.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The live view of status --watch. On a terminal it takes the terminal's
// size at every poll, works on the alternate screen with the cursor hidden
// and redraws only the cells that changed; typed keys are not echoed, and
// Ctrl+L, a new size or the return to the foreground after Ctrl+Z redraws
// the whole screen. Anything else (a pipe, a file) gets each poll's view for
// 80 x 24 as lines of text.
class TWatchView {
public:
    // rows and kinds: what each poll shows, kept up to date by the caller.
    TWatchView(std::ostream& out, bool terminal, const TStatusReportRows& rows,
               const std::vector<TStatusKind>& kinds);
    ~TWatchView();
    TWatchView(const TWatchView&) = delete;
    TWatchView& operator=(const TWatchView&) = delete;

    void Show(const TIdentityBlock& identity, const std::string& timestamp);
    // A failed poll: on a terminal the line takes the place of the state line
    // of the view last shown until the next poll; elsewhere it is a line.
    void ShowGap(const std::string& line);
    // On a terminal, the right of the identity row (a recording's size) from
    // the next poll or gap on.
    void SetStatus(const std::string& status) { FStatus = status; }
    // On a terminal: takes what was typed, the terminal's size and its modes,
    // and redraws the whole screen where they ask for it. False when q, Q or
    // Escape asks to quit.
    bool TakeKeys();

private:
    TTextGrid Grid(TTerminalSize size) const;
    // On the terminal: the changed cells, or the whole screen.
    void Draw(bool whole);

    std::ostream& FOut;
    bool FTerminal;
    const TStatusReportRows& FRows;
    const std::vector<TStatusKind>& FKinds;
    bool FPolled = false;
    TIdentityBlock FIdentity {};
    std::string FTimestamp;
    std::string FGap;
    std::string FStatus;
    std::unique_ptr<TTextGrid> FShown;
    std::optional<TConsoleKeys> FKeys;
    TWatchKeys FKeyReader;
};
