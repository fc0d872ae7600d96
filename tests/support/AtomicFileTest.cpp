#include "AtomicFile.h"
#include "RegularFile.h"

#include "FileAccessLimits.h"
#include "TestFiles.h"

#include <cstring>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class AtomicWriteFileTest : public testing::Test {
protected:
    TAtomicWriteResult Write(const std::string& path, const std::string& bytes)
    {
        TFileWrite written = AtomicWriteFile(path, bytes.data(), bytes.size());
        Reason = written.Reason;
        return written.Result;
    }
    TAtomicWriteResult Create(const std::string& path, const std::string& bytes)
    {
        TFileWrite written = AtomicCreateFile(path, bytes.data(), bytes.size());
        Reason = written.Reason;
        return written.Result;
    }
    // Both ways of writing: replacing (Write) or creating only (Create).
    TAtomicWriteResult Put(bool create, const std::string& path, const std::string& bytes)
    {
        return create ? Create(path, bytes) : Write(path, bytes);
    }
    int EntryCount() const
    {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Folder.Path()))
            ++count;
        return count;
    }
    TTempFolder Folder;
    std::string Reason; // of the last Write
};

TEST_F(AtomicWriteFileTest, CreatesANewFileWithTheUsualPermissions)
{
    for (const bool create : {false, true}) {
        const std::string path = Folder.Path(create ? "created.bin" : "new.bin");
        ASSERT_EQ(Put(create, path, std::string("a\0b", 3)), TAtomicWriteResult::Ok);
        EXPECT_EQ(ReadFileBytes(path), std::string("a\0b", 3));
        const mode_t mask = umask(0);
        umask(mask);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
    }
    EXPECT_EQ(EntryCount(), 2);
}

TEST_F(AtomicWriteFileTest, ReplacingKeepsThePermissionsOfTheTarget)
{
    const std::string path = Folder.Path("kept.bin");
    WriteFileBytes(path, "old content");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(Write(path, "new"), TAtomicWriteResult::Ok);
    EXPECT_EQ(ReadFileBytes(path), "new");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(AtomicWriteFileTest, WritesThroughASymbolicLink)
{
    const std::string target = Folder.Path("real.bin");
    const std::string link = Folder.Path("link.bin");
    WriteFileBytes(target, "old");
    ASSERT_EQ(symlink("real.bin", link.c_str()), 0);
    ASSERT_EQ(Write(link, "new"), TAtomicWriteResult::Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(EntryCount(), 2);
}

TEST_F(AtomicWriteFileTest, MissingFolderCannotBeCreated)
{
    EXPECT_EQ(Write(Folder.Path("missing/x.bin"), "x"), TAtomicWriteResult::CouldNotCreate);
    EXPECT_EQ(Write(Folder.Path("x.bin/"), "x"), TAtomicWriteResult::CouldNotCreate);
    EXPECT_EQ(Write("", "x"), TAtomicWriteResult::CouldNotCreate);
}

TEST_F(AtomicWriteFileTest, DirectoryTargetIsLeftAlone)
{
    const std::string dir = Folder.Path("dir.bin");
    ASSERT_TRUE(std::filesystem::create_directory(dir));
    EXPECT_EQ(Write(dir, "x"), TAtomicWriteResult::CouldNotCreate);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(AtomicWriteFileTest, UnwritableFolderLeavesTheTargetUntouched)
{
    const std::string path = Folder.Path("locked.bin");
    WriteFileBytes(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(chmod(Folder.Path().c_str(), 0555), 0);
    {
        TUnprivilegedFileAccess nobody;
        EXPECT_EQ(Write(path, "new"), TAtomicWriteResult::CouldNotCreate);
    }
    chmod(Folder.Path().c_str(), 0755);
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(AtomicWriteFileTest, FailedWriteRemovesTheTemporaryFileAndKeepsTheTarget)
{
    const std::string path = Folder.Path("full.bin");
    WriteFileBytes(path, "old");
    {
        TFileSizeLimit limit(100);
        EXPECT_EQ(Write(path, std::string(1000, 'n')), TAtomicWriteResult::CouldNotWrite);
    }
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(EntryCount(), 1);
}

// The folder lets anyone create files, so only the target's own permission
// can stop the replacement. Checked with the file-system identity of a user,
// which holds for root (switched to "nobody") and for any other user alike.
TEST_F(AtomicWriteFileTest, ReadOnlyTargetIsNotReplaced)
{
    const std::string path = Folder.Path("readonly.bin");
    WriteFileBytes(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(chmod(Folder.Path().c_str(), 0777), 0);
    {
        TUnprivilegedFileAccess nobody;
        EXPECT_EQ(Write(path, "new"), TAtomicWriteResult::CouldNotCreate);
    }
    EXPECT_EQ(Reason, std::strerror(EACCES));
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(AtomicWriteFileTest, ReplacingKeepsTheOwnerAndGroupOfTheTarget)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can hand a file to another owner";
    const std::string path = Folder.Path("owned.bin");
    WriteFileBytes(path, "old");
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(Write(path, "new"), TAtomicWriteResult::Ok);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(ReadFileBytes(path), "new");
}

TEST_F(AtomicWriteFileTest, TargetThatIsNotARegularFileIsLeftAlone)
{
    const std::string fifo = Folder.Path("fifo.bin");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    EXPECT_EQ(Write(fifo, "x"), TAtomicWriteResult::CouldNotCreate);
    EXPECT_EQ(Reason, NotARegularFileText);
    struct stat info {};
    ASSERT_EQ(stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(AtomicWriteFileTest, FailuresTellTheSystemsReason)
{
    for (const bool create : {false, true}) {
        EXPECT_EQ(Put(create, Folder.Path("missing/x.bin"), "x"), TAtomicWriteResult::CouldNotCreate);
        EXPECT_EQ(Reason, std::strerror(ENOENT));
        {
            TFileSizeLimit limit(100);
            EXPECT_EQ(Put(create, Folder.Path("full.bin"), std::string(1000, 'n')),
                      TAtomicWriteResult::CouldNotWrite);
        }
        EXPECT_EQ(Reason, std::strerror(EFBIG));
        EXPECT_EQ(EntryCount(), 0) << "no temporary file is left";
    }
}

// Whatever holds the name stays as it was, and no temporary file is left.
TEST_F(AtomicWriteFileTest, CreateNeverReplacesWhatHoldsTheName)
{
    const std::string file = Folder.Path("file.bin");
    const std::string dangling = Folder.Path("dangling.bin");
    const std::string dir = Folder.Path("dir.bin");
    WriteFileBytes(file, "old");
    ASSERT_EQ(symlink("nowhere", dangling.c_str()), 0);
    ASSERT_TRUE(std::filesystem::create_directory(dir));
    for (const std::string& path : {file, dangling, dir}) {
        EXPECT_EQ(Create(path, "new"), TAtomicWriteResult::CouldNotCreate) << path;
        EXPECT_EQ(Reason, FileExistsText) << path;
    }
    EXPECT_EQ(ReadFileBytes(file), "old");
    EXPECT_EQ(std::filesystem::read_symlink(dangling), "nowhere");
    EXPECT_EQ(EntryCount(), 3);
}

TEST_F(AtomicWriteFileTest, CreateInAnUnwritableFolderLeavesNothing)
{
    ASSERT_EQ(chmod(Folder.Path().c_str(), 0555), 0);
    {
        TUnprivilegedFileAccess nobody;
        EXPECT_EQ(Create(Folder.Path("locked.bin"), "x"), TAtomicWriteResult::CouldNotCreate);
    }
    chmod(Folder.Path().c_str(), 0755);
    EXPECT_EQ(EntryCount(), 0);
}

} // namespace
