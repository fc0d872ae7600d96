// Feeds every seed of one fuzz target's corpus to the target, one test per
// seed; a seed that breaks a property aborts, which fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The fuzz target's entry point, linked in from the target under test; 0 is its normal return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> CorpusFiles()
{
    std::vector<std::string> files;
    std::error_code error;
    // With the error_code overload, a missing folder gives no files instead of throwing, and
    // CorpusTest.HasSeeds then reports it.
    for (const auto& entry : std::filesystem::directory_iterator(ZEL_FUZZ_CORPUS, error))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    // Sorted so that the tests come in the same order on every run.
    std::sort(files.begin(), files.end());
    return files;
}

class CorpusReplayTest : public testing::TestWithParam<std::string> {};

TEST_P(CorpusReplayTest, SeedPassesTheTarget)
{
    std::ifstream in(GetParam(), std::ios::binary);
    ASSERT_TRUE(in) << GetParam();
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
}

std::string SeedName(const testing::TestParamInfo<std::string>& info)
{
    std::string name = std::filesystem::path(info.param).filename().string();
    // Test names may hold only letters, digits and underscores, so every other byte of the file
    // name becomes an underscore. The unsigned char keeps isalnum defined for bytes above 0x7F.
    std::replace_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplayTest, testing::ValuesIn(CorpusFiles()), SeedName);

TEST(CorpusTest, HasSeeds)
{
    EXPECT_FALSE(CorpusFiles().empty()) << ZEL_FUZZ_CORPUS;
}

} // namespace
