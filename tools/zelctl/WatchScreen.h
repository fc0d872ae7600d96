#pragma once

#include "link/ZELLink.h"
#include "tools/zelctl/StatusReport.h"
#include "tools/zelctl/TextGrid.h"
#include "tools/zelctl/WatchLayout.h"

#include <string>
#include <vector>

// A row's cell in the view: "I01 ●" (on) or "I01 ·" (off), "C01 ● 00012",
// "K01 00000" (constants have no state).
std::string WatchCell(const TStatusRow& row, TStatusKind kind);

// The kinds with their row counts and widest cells.
std::vector<TWatchKind> WatchKinds(const TStatusReportRows& rows, const std::vector<TStatusKind>& kinds);

// The whole view of one poll for a terminal of this size (LayOutWatch);
// timestamp as IsoTimestamp gives it; status (a recording's size) at the
// right of the identity row.
TTextGrid DrawWatch(const TIdentityBlock& identity, const TStatusReportRows& rows,
                    const std::vector<TStatusKind>& kinds, const std::string& timestamp, TTerminalSize size,
                    const std::string& status);
