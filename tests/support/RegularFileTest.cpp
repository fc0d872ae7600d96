/*
 * Checks on POSIX that ReadRegularFile reads only regular files, and only up to a size limit. It
 * returns the bytes with Ok, or TooLarge or CouldNotOpen with a reason text. Each row makes one
 * entry at a fixed path in a fresh folder: a file, nothing, a folder, a FIFO, or a symbolic link
 * to a device or a /proc file.
 */
#include "support/RegularFile.h"

#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <unistd.h>

namespace {

struct TReadRow {
    std::string Name;
    // Makes the entry to read at path.
    std::function<void(const std::string& path)> Make;
    // Byte limit: "Inhalt\r\n" is 8 bytes, so a limit of 8 reads it whole and 7 gives TooLarge.
    std::size_t MaxSize;
    TFileReadResult Result;
    std::string Reason;
};

class ReadRegularFileRows : public testing::TestWithParam<TReadRow> {};

// None of these may block or read without end: a hang fails the test by its
// time-out.
TEST_P(ReadRegularFileRows, ReadsOnlyRegularFilesUpToTheLimit)
{
    TTempFolder folder;
    const std::string path = folder.Path("entry");
    GetParam().Make(path);
    const TFileRead read = ReadRegularFile(path, GetParam().MaxSize);
    EXPECT_EQ(read.Result, GetParam().Result);
    EXPECT_EQ(read.Reason, GetParam().Reason);
    // Bytes stay empty for every result except Ok.
    EXPECT_EQ(read.Bytes, read.Result == TFileReadResult::Ok ? "Inhalt\r\n" : "");
}

void Link(const std::string& target, const std::string& path)
{
    // An ASSERT in a void helper only returns from the helper; the row's own result check still
    // runs afterwards.
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
}

// Links are followed, so the device behind one is refused as not regular. Opening a FIFO for
// reading with no writer could block, so that row expects a refusal instead.
INSTANTIATE_TEST_SUITE_P(
    Entries, ReadRegularFileRows,
    testing::Values(
        TReadRow {"RegularFile", [](const std::string& p) { WriteFileBytes(p, "Inhalt\r\n"); }, 8,
                  TFileReadResult::Ok, ""},
        TReadRow {"OneByteTooLarge", [](const std::string& p) { WriteFileBytes(p, "Inhalt\r\n"); }, 7,
                  TFileReadResult::TooLarge, "größer als 7 Bytes"},
        TReadRow {"Missing", [](const std::string&) {}, 100, TFileReadResult::CouldNotOpen, std::strerror(ENOENT)},
        TReadRow {"Directory", [](const std::string& p) { std::filesystem::create_directory(p); }, 100,
                  TFileReadResult::CouldNotOpen, std::strerror(EISDIR)},
        TReadRow {"Fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); }, 100,
                  TFileReadResult::CouldNotOpen, NotARegularFileText},
        TReadRow {"LinkToDevZero", [](const std::string& p) { Link("/dev/zero", p); }, 100,
                  TFileReadResult::CouldNotOpen, NotARegularFileText},
        // A /proc file claims size 0 and has more: the limit holds all the same.
        TReadRow {"ProcFileBeyondTheLimit", [](const std::string& p) { Link("/proc/self/maps", p); }, 10,
                  TFileReadResult::TooLarge, "größer als 10 Bytes"}),
    RowName());

} // namespace
