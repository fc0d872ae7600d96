#include "polling/StatusRecording.h"
#include "status/StatusRows.h"
#include "status/StatusTimestamp.h"
#include "tests/tools/BackgroundProgram.h"
#include "tests/tools/RunProgram.h"
#include "tools/zelsim/detail/SimStatus.h"
#include "tools/zelsim/ZELSimulator.h"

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

// The median time of ten polls, divided by ten: timestamps have whole
// milliseconds, a single period of 18.3 ms would read as 18 or 19.
double MedianPeriodSeconds(const std::vector<int64_t>& timesMs)
{
    std::vector<int64_t> periods;
    for (std::size_t i = 10; i < timesMs.size(); ++i)
        periods.push_back(timesMs[i] - timesMs[i - 10]);
    const auto middle = periods.begin() + static_cast<std::ptrdiff_t>(periods.size() / 2);
    std::nth_element(periods.begin(), middle, periods.end());
    return static_cast<double>(*middle) / 10000.0;
}

// The poll rate from the polls' timestamps, leaving out the first second:
// over the whole run and from the median period (which the load of a busy
// machine hardly moves), also as fractions of the line-limited rate.
void SetRateCounters(benchmark::State& state, std::vector<int64_t> times)
{
    const auto warmUp = std::find_if(times.begin(), times.end(),
                                     [&times](int64_t ms) { return ms - times.front() >= 1000; });
    times.erase(times.begin(), warmUp);
    if (times.size() < 20) {
        state.SkipWithError("too few polls");
        return;
    }
    const double seconds = static_cast<double>(times.back() - times.front()) / 1000.0;
    const double rate = static_cast<double>(times.size() - 1) / seconds;
    state.counters["polls"] = static_cast<double>(times.size());
    state.counters["polls_per_s"] = rate;
    state.counters["line_fraction"] = rate / LinePollsPerSecond;
    state.counters["median_fraction"] = 1.0 / MedianPeriodSeconds(times) / LinePollsPerSecond;
}

// zelctl status polling every kind from a simulated controller that answers
// at the line rate, for six seconds: with --record (the polls' times from
// the rows), or, as the measure of what the machine allows, with --json
// alone (the times from its lines).
void BM_PollRateAgainstSimulator(benchmark::State& state)
{
    const bool record = state.range(0) != 0;
    const std::string folder = BenchFolder();
    const std::string csv = folder + "/rec.csv";
    TZELSimulator sim;
    sim.SetPacing(true);
    std::vector<int64_t> times;
    for (auto _ : state) {
        const std::vector<std::string> args =
            record ? std::vector<std::string> {"status", "--record", csv, "--device", sim.SlavePath()}
                   : std::vector<std::string> {"status", "--watch", "--json", "--device", sim.SlavePath()};
        TBackgroundProgram zelctl(ZELCTL_PATH, args, folder);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
        while (std::chrono::steady_clock::now() < end) {
            const std::string line = record ? std::string() : zelctl.ReadLine(1000);
            if (record)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            else if (const auto at = line.find("\"time\":\""); at != std::string::npos)
                times.push_back(ParseIsoTimestamp(line.substr(at + 8, 29)).value_or(0));
        }
        zelctl.Stop(SIGINT);
    }
    if (record)
        times = ReadStatusRecording(csv, AllColumns).TimesMs;
    fs::remove_all(folder);
    SetRateCounters(state, times);
}
BENCHMARK(BM_PollRateAgainstSimulator)->ArgName("record")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
