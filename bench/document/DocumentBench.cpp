#include "document/ZELFile.h"

#include "tests/common/ProgramFileBytes.h"
#include "tests/common/TestFiles.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace pf = ProgramFileBytes;

// The largest valid program file (every line at its longest) in a temporary
// folder that exists while one benchmark runs (the fixture object itself is
// never destroyed).
class LargestFile : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override
    {
        Folder = std::make_unique<TTempFolder>();
        Bytes = pf::Join(pf::LargestParts());
        Path = Folder->Path("LARGEST.ZEL");
        WriteFileBytes(Path, Bytes);
    }
    void TearDown(const benchmark::State&) override { Folder.reset(); }
    std::unique_ptr<TTempFolder> Folder;
    std::string Bytes;
    std::string Path;
};

BENCHMARK_F(LargestFile, LoadFromFile)(benchmark::State& state)
{
    TZELFile document;
    for (auto _ : state) {
        document.LoadFromFile(Path);
        benchmark::DoNotOptimize(document.Data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Bytes.size()));
}

// Includes the flush to disk that makes the save atomic and durable.
BENCHMARK_F(LargestFile, SaveToFile)(benchmark::State& state)
{
    TZELFile document;
    document.LoadFromFile(Path);
    const std::string target = Folder->Path("SAVED.ZEL");
    for (auto _ : state)
        document.SaveToFile(target);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Bytes.size()));
}

BENCHMARK_F(LargestFile, CheckLineStructure)(benchmark::State& state)
{
    const auto* data = reinterpret_cast<const uint8_t*>(Bytes.data());
    for (auto _ : state)
        benchmark::DoNotOptimize(TZELFile::CheckLineStructure(data, static_cast<int32_t>(Bytes.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Bytes.size()));
}

void NewDocument(benchmark::State& state)
{
    TZELFile document;
    for (auto _ : state) {
        document.NewDocument();
        benchmark::DoNotOptimize(document.Data());
    }
}
BENCHMARK(NewDocument);

// Growing and shrinking a modem line moves the tail of the document once each.
void SetModemLine(benchmark::State& state)
{
    TZELFile document;
    document.NewDocument();
    const std::string longLine(20, 'M');
    for (auto _ : state) {
        document.SetModemLine(0, longLine);
        document.SetModemLine(0, "");
    }
}
BENCHMARK(SetModemLine);

} // namespace
