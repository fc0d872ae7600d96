#include "AtomicFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class AtomicWriteFileTest : public testing::Test {
protected:
    TAtomicWriteResult Write(const std::string& path, const std::string& bytes)
    {
        return AtomicWriteFile(path, bytes.data(), bytes.size());
    }
    int EntryCount() const
    {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Folder.Path()))
            ++count;
        return count;
    }
    TTempFolder Folder;
};

TEST_F(AtomicWriteFileTest, CreatesANewFileWithTheUsualPermissions)
{
    const std::string path = Folder.Path("new.bin");
    ASSERT_EQ(Write(path, std::string("a\0b", 3)), TAtomicWriteResult::Ok);
    EXPECT_EQ(ReadFileBytes(path), std::string("a\0b", 3));
    const mode_t mask = umask(0);
    umask(mask);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
    EXPECT_EQ(EntryCount(), 1);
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

} // namespace
