/*
 * Checks the path helpers. ExecutableFolder must name the running test's folder. FilePath and
 * Utf8Path must carry UTF-8 names to filesystem paths and back. Atomic writes and reads must work
 * under a non-ASCII name, and OpenFile must append bytes unchanged.
 */
#include "support/AtomicFile.h"
#include "support/FilePath.h"
#include "support/Paths.h"
#include "support/RegularFile.h"

#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(ExecutableFolder, EndsWithASeparatorAndHoldsTheRunningProgram)
{
    const std::string folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    // IsPathDelimiter accepts whichever separator the platform uses.
    EXPECT_TRUE(IsPathDelimiter(folder.back())) << folder;
    EXPECT_TRUE(FilePath(folder).is_absolute()) << folder;
    std::error_code error;
    // The test program itself, test_support with or without ".exe", must be found there; the
    // error_code overload keeps exists from throwing.
    EXPECT_TRUE(fs::exists(FilePath(folder + "test_support"), error) ||
                fs::exists(FilePath(folder + "test_support.exe"), error))
        << folder;
}

TEST(FilePath, KeepsUtf8BothWays)
{
    const std::string name = "Prüfstand Größe €.ZEL";
    EXPECT_EQ(Utf8Path(FilePath(name)), name);
    // The u8 literal must equal the path built from the UTF-8 std::string, so both conversions
    // agree.
    EXPECT_TRUE(FilePath(name) == fs::path(u8"Prüfstand Größe €.ZEL"));
}

// The name on disk is the one the program gave, not its bytes read in some
// code page: the folder's listing shows it as it was written.
TEST(FilePath, NonAsciiFileNameRoundTripsThroughSaveAndLoad)
{
    TTempFolder folder;
    const std::string name = "Prüfprogramm ÄÖÜß €.ZEL";
    const std::string bytes = "Zeile 1\r\nZeile 2\r\n";
    // Tries both ways of writing; the second pass replaces the file the first one created, so the
    // listing still holds one name.
    for (const bool create : {true, false}) {
        const std::string path = folder.Path(name);
        const TFileWrite written = create ? AtomicCreateFile(path, bytes.data(), bytes.size())
                                          : AtomicWriteFile(path, bytes.data(), bytes.size());
        ASSERT_EQ(written.Result, TAtomicWriteResult::Ok) << written.Reason;
        const TFileRead read = ReadRegularFile(path, 100);
        ASSERT_EQ(read.Result, TFileReadResult::Ok) << read.Reason;
        EXPECT_EQ(read.Bytes, bytes);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(FilePath(folder.Path())))
            names.push_back(Utf8Path(entry.path().filename()));
        EXPECT_EQ(names, std::vector<std::string> {name});
    }
}

TEST(OpenFile, AppendsBytesUnchangedUnderAUtf8Name)
{
    TTempFolder folder;
    const std::string path = folder.Path("Aufzeichnung-ä.csv");
    // Appends twice in binary mode, so LF and CRLF both reach the file exactly as written.
    for (const char* text : {"a\n", "b\r\n"}) {
        std::FILE* file = OpenFile(path, "ab");
        ASSERT_NE(file, nullptr);
        std::fputs(text, file);
        std::fclose(file);
    }
    EXPECT_EQ(ReadFileBytes(path), "a\nb\r\n");
}

} // namespace
