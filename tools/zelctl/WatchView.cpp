#include "WatchView.h"

#include "IdentityReport.h"

#include <unistd.h>

TWatchView::TWatchView(std::ostream& out) : FOut(out), FInPlace(isatty(STDOUT_FILENO) == 1) {}

void TWatchView::Show(const TIdentityBlock& identity, const TStatusReportRows& rows,
                      const std::vector<TStatusKind>& kinds, const std::string&)
{
    if (FInPlace)
        FOut << "\x1b[H\x1b[2J";
    PrintIdentity(FOut, identity);
    PrintStatusRows(FOut, rows, kinds);
}
