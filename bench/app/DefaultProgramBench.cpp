// The builder runs at every start, INIT ZEL10PROG, LOAD and INIT ZEL-TYPE, the
// clock stamp before every transfer to the controller.
#include "document/DefaultProgram.h"
#include "tests/common/DefaultSettings.h"
#include "tests/common/FixedClock.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildDefaultProgram(benchmark::State& state)
{
    const TSettingsList settings = DefaultSettings();
    TZELFile document;
    for (auto _ : state) {
        BuildDefaultProgram(document, settings, 1, Sunday5March2006);
        benchmark::DoNotOptimize(document.Data());
    }
}
BENCHMARK(BM_BuildDefaultProgram);

void BM_StampClock(benchmark::State& state)
{
    TZELFile document;
    BuildDefaultProgram(document, DefaultSettings(), 1, Sunday5March2006);
    for (auto _ : state) {
        StampClock(document, Sunday5March2006);
        benchmark::DoNotOptimize(document.Data());
    }
}
BENCHMARK(BM_StampClock);

void BM_ReadPcClock(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPcClock());
}
BENCHMARK(BM_ReadPcClock);

} // namespace
