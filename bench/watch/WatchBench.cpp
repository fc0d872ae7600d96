#include "BackgroundProgram.h"
#include "RunProgram.h"
#include "SimStatus.h"
#include "StatusRecording.h"
#include "StatusRows.h"
#include "StatusTimestamp.h"
#include "ZELSimulator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The line-limited poll rate: 192 answer bytes of 11 bit times each at 115200 baud.
constexpr double LinePollsPerSecond = 115200.0 / (11.0 * 192.0);

// A folder of its own under the system's temporary folder.
std::string BenchFolder()
{
    std::string pattern = (fs::temp_directory_path() / "zel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

bool AllColumns(const std::string&)
{
    return true;
}

double MedianPeriodSeconds(const std::vector<int64_t>& timesMs)
{
    std::vector<int64_t> periods;
    for (std::size_t i = 1; i < timesMs.size(); ++i)
        periods.push_back(timesMs[i] - timesMs[i - 1]);
    const auto middle = periods.begin() + static_cast<std::ptrdiff_t>(periods.size() / 2);
    std::nth_element(periods.begin(), middle, periods.end());
    return static_cast<double>(*middle) / 1000.0;
}

// zelctl status --record of every kind against a simulated controller that
// answers at the line rate, for six seconds; the rate from the rows'
// timestamps, leaving out the first second, over the whole run and from the
// median period (which the load of a busy machine hardly moves).
void BM_RecordRateAgainstSimulator(benchmark::State& state)
{
    const std::string folder = BenchFolder();
    const std::string csv = folder + "/rec.csv";
    TZELSimulator sim;
    sim.SetPacing(true);
    for (auto _ : state) {
        TBackgroundProgram zelctl(ZELCTL_PATH, {"status", "--record", csv, "--device", sim.SlavePath()}, folder);
        std::this_thread::sleep_for(std::chrono::seconds(6));
        zelctl.Stop(SIGINT);
    }
    std::vector<int64_t> times = ReadStatusRecording(csv, AllColumns).TimesMs;
    fs::remove_all(folder);
    const auto warmUp = std::find_if(times.begin(), times.end(),
                                     [&times](int64_t ms) { return ms - times.front() >= 1000; });
    times.erase(times.begin(), warmUp);
    if (times.size() < 10) {
        state.SkipWithError("too few rows recorded");
        return;
    }
    const double seconds = static_cast<double>(times.back() - times.front()) / 1000.0;
    const double rate = static_cast<double>(times.size() - 1) / seconds;
    state.counters["rows"] = static_cast<double>(times.size());
    state.counters["polls_per_s"] = rate;
    state.counters["line_fraction"] = rate / LinePollsPerSecond;
    state.counters["median_fraction"] = 1.0 / MedianPeriodSeconds(times) / LinePollsPerSecond;
}
BENCHMARK(BM_RecordRateAgainstSimulator)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A one-hour recording at the full poll rate: 200,000 rows of every operand
// of the simulator's animated status block, one row every 18.3 ms.
std::string WriteHourRecording(const std::string& folder)
{
    TZELFile document;
    document.NewDocument();
    TZELImage image {};
    document.GetImage(image);
    std::vector<std::vector<TStatusRow>> kinds;
    std::vector<std::string> names;
    for (int k = 0; k < StatusKindCount; ++k) {
        kinds.push_back(StatusRowNames(static_cast<TStatusKind>(k), document));
        for (const TStatusRow& row : kinds.back())
            names.push_back(row.Name);
    }
    const std::string csv = folder + "/hour.csv";
    TStatusRecorder recorder(csv, names);
    const auto start = TWallClock::now();
    std::vector<uint16_t> values;
    const std::tm now {};
    for (int64_t row = 0; row < 200000; ++row) {
        const int64_t ms = row * 1000 / static_cast<int64_t>(LinePollsPerSecond);
        const TStatusBlock block = LiveStatusBlock(image, ms / 100, now);
        values.clear();
        for (int k = 0; k < StatusKindCount; ++k) {
            UpdateStatusRows(kinds[k], static_cast<TStatusKind>(k), block, document);
            for (const TStatusRow& status : kinds[k])
                values.push_back(status.Raw);
        }
        recorder.Append(IsoTimestamp(start + std::chrono::milliseconds(ms)), values);
    }
    return csv;
}

// zelctl plot of that recording, the whole program run: reading, the scene
// and the picture (PNG with Qt, SVG without), every kind or the kinds given.
void BM_PlotHourRecording(benchmark::State& state, const std::vector<std::string>& kinds)
{
    const std::string folder = BenchFolder();
    const std::string csv = WriteHourRecording(folder);
    std::vector<std::string> args = {"plot", csv, "-o", folder + "/hour." ZEL_PLOT_FORMAT};
    args.insert(args.end(), kinds.begin(), kinds.end());
    for (auto _ : state) {
        const TProgramRun run = RunProgram(ZELCTL_PATH, args, folder);
        if (run.ExitStatus != 0)
            state.SkipWithError(run.Err.c_str());
    }
    state.counters["mb"] = static_cast<double>(fs::file_size(csv)) / 1e6;
    fs::remove_all(folder);
}
BENCHMARK_CAPTURE(BM_PlotHourRecording, every_kind, std::vector<std::string> {})
    ->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PlotHourRecording, inputs_counters, std::vector<std::string> {"--kinds", "I,C"})
    ->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
