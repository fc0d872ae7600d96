// Controller transactions against the simulator with pacing on, measured
// against the line time of what the controller sends (115200 baud, 11 bit
// times a byte). Counters:
//   line_ratio          measured time / line time (LOAD, identity and image: target <= 1.03)
//   poll_rate_fraction  line time / measured time of a status poll (target: >= 0.97)
//   overhead_ms         DUMP's time beyond its line time over a pseudo-terminal (target: < 5)
//   beyond_timeout_ms   how long after its 100 ms time-out a silent controller is noticed (target: < 20)
// The Network benchmarks run LOAD (the whole link, open to close) and status
// polls through ser2net on the loopback address, raw (argument 0) and
// RFC 2217 (argument 1): LOAD's line_ratio target <= 1.05, poll_rate_fraction
// target >= 0.95. They are skipped without ser2net.
#include "link/ComPort.h"
#include "link/ZELLink.h"
#include "tests/common/Ser2Net.h"
#include "tools/zelsim/ZELSimulator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double LineSecondsPerByte = 11.0 / 115200.0;
constexpr int32_t IdentityBytes = 33;
constexpr int32_t StatusBytes = 192;

// A paced simulator with an image under number 1, and a link aimed at it.
struct TBench {
    explicit TBench(const benchmark::State& /*state*/) : TBench() {}
    TBench()
    {
        TZELImage image {};
        SetImageProgramNumber(image, 1);
        Sim.SetImage(image);
        Port.SetDevicePath(Sim.SlavePath());
    }
    TZELSimulator Sim;
    TComPort Port;
    TZELLink Link {Port};
};

// The same behind ser2net, in the mode of the benchmark's argument.
struct TNetworkBench : TBench {
    explicit TNetworkBench(const benchmark::State& state)
        : Server(std::make_unique<TSer2Net>(Sim.SlavePath(), state.range(0) == 0 ? TSer2Net::TMode::Raw
                                                                                 : TSer2Net::TMode::Rfc2217))
    {
        Port.SetDevicePath(Server->Name());
    }
    std::unique_ptr<TSer2Net> Server;
};

// Times body once per iteration; returns the average seconds.
double Measure(benchmark::State& state, const std::function<bool()>& body)
{
    double measured = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool ok = body();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        measured += seconds;
        if (!ok) {
            state.SkipWithError("transaction failed");
            break;
        }
    }
    return measured / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

template <typename TSetup>
void BM_Load(benchmark::State& state)
{
    if (std::is_same_v<TSetup, TNetworkBench> && !TSer2Net::Installed()) {
        state.SkipWithError(TSer2Net::MissingText);
        return;
    }
    TSetup bench(state);
    TIdentityBlock identity {};
    TZELImage image {};
    const double line = (IdentityBytes + 1 + ZELImageSize) * LineSecondsPerByte;
    const double average = Measure(state, [&] {
        const bool ok = bench.Link.OpenLink() == ZELResult::Ok && bench.Link.ReadIdentityBlock(identity) == ZELResult::Ok &&
                        bench.Link.ReadImage(1, image) == ZELResult::Ok;
        return bench.Link.CloseLink() == ZELResult::Ok && ok;
    });
    state.counters["line_ratio"] = average / line;
}
BENCHMARK(BM_Load<TBench>)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load<TNetworkBench>)->Name("BM_LoadNetwork")->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

template <typename TSetup>
void BM_StatusPoll(benchmark::State& state)
{
    if (std::is_same_v<TSetup, TNetworkBench> && !TSer2Net::Installed()) {
        state.SkipWithError(TSer2Net::MissingText);
        return;
    }
    TSetup bench(state);
    TStatusBlock block {};
    if (bench.Link.OpenLink() != ZELResult::Ok) {
        state.SkipWithError("cannot open");
        return;
    }
    const double average = Measure(state, [&] { return bench.Link.ReadStatusBlock(block) == ZELResult::Ok; });
    bench.Link.CloseLink();
    state.counters["line_ratio"] = average / (StatusBytes * LineSecondsPerByte);
    state.counters["poll_rate_fraction"] = StatusBytes * LineSecondsPerByte / average;
}
BENCHMARK(BM_StatusPoll<TBench>)->UseManualTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusPoll<TNetworkBench>)->Name("BM_StatusPollNetwork")->Arg(0)->Arg(1)->UseManualTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);

void BM_Dump(benchmark::State& state)
{
    TBench bench;
    TZELImage image {};
    SetImageProgramNumber(image, 1);
    const double average = Measure(state, [&] {
        const bool ok = bench.Link.OpenLink() == ZELResult::Ok && bench.Link.WriteImage(image) == ZELResult::Ok;
        return bench.Link.CloseLink() == ZELResult::Ok && ok;
    });
    state.counters["overhead_ms"] = (average - 2 * LineSecondsPerByte) * 1e3;
}
BENCHMARK(BM_Dump)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_SilentController(benchmark::State& state)
{
    TBench bench;
    bench.Sim.SetFault(TSimFault::Silence);
    TIdentityBlock identity {};
    if (bench.Link.OpenLink() != ZELResult::Ok) {
        state.SkipWithError("cannot open");
        return;
    }
    const double average = Measure(state, [&] { return bench.Link.ReadIdentityBlock(identity) == ZELResult::NotReady; });
    bench.Link.CloseLink();
    state.counters["beyond_timeout_ms"] = average * 1e3 - 100.0;
}
BENCHMARK(BM_SilentController)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
