#include "tools/zelctl/WatchView.h"

#include "tools/zelctl/WatchScreen.h"

namespace {

// The alternate screen, without the cursor.
constexpr const char* EnterScreen = "\x1b[?1049h\x1b[?25l";
constexpr const char* LeaveScreen = "\x1b[?25h\x1b[?1049l";

} // namespace

// The keys are taken before the screen changes, so that nothing typed from
// then on is echoed onto it.
TWatchView::TWatchView(std::ostream& out, bool terminal, const TStatusReportRows& rows,
                       const std::vector<TStatusKind>& kinds)
    : FOut(out), FTerminal(terminal), FRows(rows), FKinds(kinds)
{
    if (!FTerminal)
        return;
    FKeys.emplace();
    FOut << EnterScreen;
}

TWatchView::~TWatchView()
{
    if (FTerminal)
        FOut << LeaveScreen;
    FOut.flush();
}

void TWatchView::Show(const TIdentityBlock& identity, const std::string& timestamp)
{
    FPolled = true;
    FIdentity = identity;
    FTimestamp = timestamp;
    FGap.clear();
    if (FTerminal) {
        Draw(false);
        return;
    }
    const TTextGrid grid = Grid(TTerminalSize {});
    for (int row = 0; row < grid.Rows(); ++row)
        FOut << grid.Line(row) << '\n';
}

void TWatchView::ShowGap(const std::string& line)
{
    if (!FTerminal) {
        FOut << line << '\n';
        return;
    }
    FGap = line;
    Draw(false);
}

bool TWatchView::TakeKeys()
{
    if (!FTerminal)
        return true;
    // Back in the foreground after Ctrl+Z, the screen is as the shell left it.
    const bool retaken = FKeys->TakeBack();
    if (retaken)
        FOut << EnterScreen;
    const TWatchRequest request = FKeyReader.Take(FKeys->Typed(), TWatchKeys::TClock::now());
    if (request.Quit)
        return false;
    const TTerminalSize size = StdoutTerminalSize();
    const bool resized = FShown && (FShown->Columns() != size.Columns || FShown->Rows() != size.Rows);
    if (retaken || request.Redraw || resized)
        Draw(true);
    return true;
}

// The last poll's view, or a blank screen before the first; a gap's line
// over the state line and the empty row below it.
TTextGrid TWatchView::Grid(TTerminalSize size) const
{
    TTextGrid grid = FPolled ? DrawWatch(FIdentity, FRows, FKinds, FTimestamp, size, FTerminal ? FStatus : "")
                             : TTextGrid(size.Columns, size.Rows);
    if (FGap.empty())
        return grid;
    const std::string blank(static_cast<std::size_t>(size.Columns), ' ');
    const auto [first, rest] = SplitAtWidth(FGap, size.Columns);
    grid.Put(0, TWatchLayout::StateRow, first + blank);
    grid.Put(0, TWatchLayout::StateRow + 1, rest + blank);
    return grid;
}

void TWatchView::Draw(bool whole)
{
    auto grid = std::make_unique<TTextGrid>(Grid(StdoutTerminalSize()));
    FOut << GridChanges(whole ? nullptr : FShown.get(), *grid);
    FOut.flush();
    FShown = std::move(grid);
}
