#include "dialogs/StatusForm.h"
#include "polling/StatusPoller.h"
#include "tools/zelsim/ZELSimulator.h"

#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace {

// The line-limited poll rate: 192 answer bytes of 11 bit times each at 115200 baud.
constexpr double LinePollsPerSecond = 115200.0 / (11.0 * 192.0);

// A status window of eight columns (the default kinds: 128 markers and 48
// constants among them) over a new document.
class TEightColumns {
public:
    TEightColumns() : Form(nullptr)
    {
        Document.NewDocument();
        TStatusFormLayout layout;
        const TStatusKind kinds[] = {skInput, skOutput, skMarker, skFlag, skCounter, skTimer, skConstant, skInput};
        for (int i = 0; i < StatusFormSlotCount; ++i)
            layout.Columns[i] = {kinds[i], 0};
        layout.ColumnCount = 8;
        layout.ClientHeight = 400;
        Form.LoadLayout(layout);
        Form.Document = &Document;
    }

    // Runs whileShown once the window is up, then closes it.
    void ShowWhile(const std::function<void()>& whileShown)
    {
        QTimer::singleShot(0, &Form, [this, whileShown] {
            whileShown();
            Form.reject();
        });
        Form.ShowModal();
    }

    TZELFile Document;
    TStatusForm Form;
};

TStatusBlock FilledBlock(uint8_t byte)
{
    TStatusBlock block;
    block.fill(byte);
    return block;
}

// Every row's icon or value changes at every update: the worst case. With
// the argument 1 the painting of the changed rows that it leads to counts too.
void BM_UpdateAllColumnsEveryRowChanges(benchmark::State& state)
{
    TEightColumns window;
    const TStatusBlock blocks[] = {FilledBlock(0x00), FilledBlock(0xFF)};
    const bool paint = state.range(0) != 0;
    window.ShowWhile([&] {
        int next = 0;
        for (auto _ : state) {
            window.Form.Status() = blocks[next];
            next ^= 1;
            window.Form.UpdateAllColumns();
            if (paint)
                QCoreApplication::processEvents();
        }
    });
}
BENCHMARK(BM_UpdateAllColumnsEveryRowChanges)->ArgName("paint")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same block again: only the decoding and the comparison remain.
void BM_UpdateAllColumnsNothingChanges(benchmark::State& state)
{
    TEightColumns window;
    window.ShowWhile([&] {
        for (auto _ : state)
            window.Form.UpdateAllColumns();
    });
}
BENCHMARK(BM_UpdateAllColumnsNothingChanges)->Unit(benchmark::kMicrosecond);

using TClock = std::chrono::steady_clock;

// The median time from one poll's start to the next one's. On a loaded machine
// a few polls wait milliseconds for the scheduler; the median shows what a
// poll costs without them.
double MedianPollSeconds(const std::vector<TClock::time_point>& starts)
{
    std::vector<double> periods;
    for (std::size_t i = 1; i < starts.size(); ++i)
        periods.push_back(std::chrono::duration<double>(starts[i] - starts[i - 1]).count());
    const auto middle = periods.begin() + static_cast<std::ptrdiff_t>(periods.size() / 2);
    std::nth_element(periods.begin(), middle, periods.end());
    return *middle;
}

// The window polling a simulated controller that answers at the line rate,
// for four seconds after the first poll; reported as polls per second and as a
// fraction of the line-limited rate (also from the median poll), and the time
// a poll spends outside the transaction (updating and painting the window,
// the event loop). With the argument 1 the requests go one ahead as STATUS
// sends them; with 0 each poll is one whole transaction. The first polls,
// while the window is being mapped and painted for the first time (tens of
// milliseconds on an X server), are not part of the steady rate.
void BM_PollRateAgainstSimulator(benchmark::State& state)
{
    TZELSimulator sim;
    sim.SetPacing(true);
    TComPort port;
    port.SetDevicePath(sim.SlavePath());
    TZELLink link(port);
    if (link.OpenLink() != ZELResult::Ok) {
        state.SkipWithError("cannot open the simulator's port");
        return;
    }
    TEightColumns window;
    TStatusPoller poller(link);
    const bool ahead = state.range(0) != 0;
    std::vector<TClock::time_point> starts;
    constexpr std::size_t WarmUpPolls = 10;
    TClock::duration inTransactions{};
    TClock::duration lastTransaction{};
    bool failed = false;
    window.Form.OnRefresh = [&](TStatusForm& form, TStatusBlock& buffer, bool& close) {
        const TClock::time_point start = TClock::now();
        if (starts.empty())
            QTimer::singleShot(4000, &form, [&form] { form.reject(); });
        starts.push_back(start);
        close = (ahead ? poller.Refresh(buffer) : link.ReadStatusBlock(buffer)) != ZELResult::Ok;
        failed = failed || close;
        lastTransaction = TClock::now() - start;
        if (starts.size() > WarmUpPolls)
            inTransactions += lastTransaction;
    };
    for (auto _ : state)
        window.Form.ShowModal();
    poller.Finish();
    link.CloseLink();
    if (failed || starts.size() < WarmUpPolls + 2) {
        state.SkipWithError("a status transaction failed");
        return;
    }
    starts.erase(starts.begin(), starts.begin() + WarmUpPolls);
    const auto polls = static_cast<int64_t>(starts.size());
    const double seconds = std::chrono::duration<double>(starts.back() - starts.front()).count();
    const double rate = static_cast<double>(polls - 1) / seconds;
    state.counters["polls_per_s"] = rate;
    state.counters["line_fraction"] = rate / LinePollsPerSecond;
    state.counters["median_fraction"] = 1.0 / MedianPollSeconds(starts) / LinePollsPerSecond;
    // The transactions between the first poll's start and the last one's.
    const double transactionSeconds = std::chrono::duration<double>(inTransactions - lastTransaction).count();
    state.counters["outside_ms"] = (seconds - transactionSeconds) * 1000.0 / static_cast<double>(polls - 1);
}
BENCHMARK(BM_PollRateAgainstSimulator)->ArgName("ahead")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
