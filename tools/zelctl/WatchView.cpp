#include "WatchView.h"

#include "Console.h"
#include "WatchScreen.h"

TWatchView::TWatchView(std::ostream& out, bool terminal) : FOut(out), FTerminal(terminal)
{
    if (FTerminal)
        FOut << "\x1b[?1049h\x1b[?25l";
}

TWatchView::~TWatchView()
{
    if (FTerminal)
        FOut << "\x1b[?25h\x1b[?1049l";
    FOut.flush();
}

void TWatchView::Show(const TIdentityBlock& identity, const TStatusReportRows& rows,
                      const std::vector<TStatusKind>& kinds, const std::string& timestamp)
{
    auto grid = std::make_unique<TTextGrid>(
        DrawWatch(identity, rows, kinds, timestamp, FTerminal ? StdoutTerminalSize() : TTerminalSize {}));
    if (FTerminal) {
        FOut << GridChanges(FShown.get(), *grid);
        FShown = std::move(grid);
        return;
    }
    for (int row = 0; row < grid->Rows(); ++row)
        FOut << grid->Line(row) << '\n';
}

void TWatchView::ShowGap(const std::string& line)
{
    if (!FTerminal) {
        FOut << line << '\n';
        return;
    }
    const TTerminalSize size = StdoutTerminalSize();
    auto grid = FShown && FShown->Columns() == size.Columns && FShown->Rows() == size.Rows
                    ? std::make_unique<TTextGrid>(*FShown)
                    : std::make_unique<TTextGrid>(size.Columns, size.Rows);
    const std::string blank(static_cast<std::size_t>(size.Columns), ' ');
    const auto [first, rest] = SplitAtWidth(line, size.Columns);
    grid->Put(0, TWatchLayout::StateRow, first + blank);
    grid->Put(0, TWatchLayout::StateRow + 1, rest + blank);
    FOut << GridChanges(FShown.get(), *grid);
    FShown = std::move(grid);
}
