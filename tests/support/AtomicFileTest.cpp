/*
 * Checks AtomicWriteFile, which replaces or creates a file, and AtomicCreateFile, which only
 * creates one, against a real temporary folder. Each case sets up a target such as a plain file, a
 * symbolic link, a fifo, a directory or nothing. Some cases also narrow the process for one block
 * with a file size limit or an unprivileged file identity. The test then calls one of the
 * functions and checks content, mode, owner, inode and the folder's entry count. The entry count
 * is how the tests see that no temporary file is left behind.
 */
#include "support/AtomicFile.h"
#include "support/RegularFile.h"

#include "tests/common/FileAccessLimits.h"
#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"

#include <cstring>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class AtomicWriteFileTest : public testing::Test {
protected:
    // Both helpers keep the result's reason so a test can check it after the call; each later call
    // overwrites it.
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
    // Counts every entry, hidden files and links included, so a leftover temporary file shows up
    // as one too many.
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
        // The umask can only be read by setting it, so it is set to 0 and restored at once.
        const mode_t mask = umask(0);
        umask(mask);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        // A new file gets 0666 minus the umask, e.g. 0644 under umask 022, in both modes.
        EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
    }
    EXPECT_EQ(EntryCount(), 2);
}

TEST_F(AtomicWriteFileTest, ReplacingKeepsThePermissionsOfTheTarget)
{
    const std::string path = Folder.Path("kept.bin");
    WriteFileBytes(path, "old content");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // The replacement must keep 0640 instead of taking the permissions of a new file.
    ASSERT_EQ(Write(path, "new"), TAtomicWriteResult::Ok);
    EXPECT_EQ(ReadFileBytes(path), "new");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

ino_t InodeOf(const std::string& path)
{
    struct stat info {};
    // Returns 0 when stat fails, so a vanished target never matches the saved inode.
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// SAVE over a link changes the file it leads to: the link stays, and the file
// keeps its identity (rewritten in place, not renamed over), longer or shorter.
TEST_F(AtomicWriteFileTest, WritesThroughASymbolicLinkIntoTheSameFile)
{
    const std::string target = Folder.Path("real.bin");
    const std::string link = Folder.Path("link.bin");
    WriteFileBytes(target, "old");
    const ino_t inode = InodeOf(target);
    ASSERT_EQ(symlink("real.bin", link.c_str()), 0);
    // The longer content checks that the file can grow, and the shorter one that the old tail is
    // cut off.
    for (const std::string bytes : {"a longer content", "short"}) {
        ASSERT_EQ(Write(link, bytes), TAtomicWriteResult::Ok) << Reason;
        EXPECT_EQ(ReadFileBytes(target), bytes);
        EXPECT_EQ(InodeOf(target), inode);
    }
    EXPECT_EQ(std::filesystem::read_symlink(link), "real.bin");
    // Only the target and the link remain, with no temporary file beside them.
    EXPECT_EQ(EntryCount(), 2);
}

// Creating the target of a dangling link would put a file wherever the
// link's owner chose; the link is not replaced either.
TEST_F(AtomicWriteFileTest, DanglingLinkIsRefused)
{
    const std::string link = Folder.Path("dangling.bin");
    ASSERT_EQ(symlink("elsewhere.bin", link.c_str()), 0);
    EXPECT_EQ(Write(link, "new"), TAtomicWriteResult::CouldNotCreate);
    EXPECT_EQ(Reason, DanglingLinkText);
    EXPECT_EQ(std::filesystem::read_symlink(link), "elsewhere.bin");
    EXPECT_EQ(EntryCount(), 1);
}

// Space is reserved before a byte of the file behind the link changes.
TEST_F(AtomicWriteFileTest, FullDiskBehindALinkKeepsTheOldContent)
{
    const std::string target = Folder.Path("real.bin");
    WriteFileBytes(target, "old");
    ASSERT_EQ(symlink("real.bin", Folder.Path("link.bin").c_str()), 0);
    {
        // Inside this block the 1000 bytes exceed the 100-byte limit and the write fails with
        // EFBIG; after the block writes are unlimited again.
        TFileSizeLimit limit(100);
        EXPECT_EQ(Write(Folder.Path("link.bin"), std::string(1000, 'n')), TAtomicWriteResult::CouldNotWrite);
    }
    EXPECT_EQ(Reason, std::strerror(EFBIG));
    EXPECT_EQ(ReadFileBytes(target), "old");
}

// FolderMode and the two owners set up the shared folder; Followed says whether the write should
// go through the link.
struct TSharedFolderRow {
    std::string Name;
    mode_t FolderMode;
    uid_t FolderOwner;
    uid_t LinkOwner;
    bool Followed;
};

// A link in a folder of its own, leading to a file of root's outside it.
class SharedFolderLinkTest : public testing::TestWithParam<TSharedFolderRow> {
protected:
    TTempFolder Folder;
};

// The kernel's rule for shared folders (fs.protected_symlinks), whether the
// system enforces it or not: in a sticky folder that everyone may write to,
// only the caller's links and those of the folder's owner are followed.
TEST_P(SharedFolderLinkTest, LinkIsFollowedOnlyWhereTheKernelsRuleAllows)
{
    // Handing a link or a folder to another user with lchown and chown needs root.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    const TSharedFolderRow& row = GetParam();
    const std::string shared = Folder.Path("shared");
    const std::string target = Folder.Path("root.bin");
    const std::string link = shared + "/link.bin";
    WriteFileBytes(target, "root's");
    ASSERT_TRUE(std::filesystem::create_directory(shared));
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    // lchown changes the owner of the link itself, not of root.bin behind it.
    ASSERT_EQ(lchown(link.c_str(), row.LinkOwner, row.LinkOwner), 0);
    ASSERT_EQ(chown(shared.c_str(), row.FolderOwner, row.FolderOwner), 0);
    ASSERT_EQ(chmod(shared.c_str(), row.FolderMode), 0);

    const TFileWrite written = AtomicWriteFile(link, "new", 3);

    EXPECT_EQ(written.Result, row.Followed ? TAtomicWriteResult::Ok : TAtomicWriteResult::CouldNotCreate);
    EXPECT_EQ(written.Reason, row.Followed ? "" : ForeignLinkText);
    EXPECT_EQ(ReadFileBytes(target), row.Followed ? "new" : "root's");
    // Whether it is followed or not, the link itself is never replaced.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

INSTANTIATE_TEST_SUITE_P(
    Links, SharedFolderLinkTest,
    testing::Values(TSharedFolderRow {"AnotherUsersInAStickyWorldWritableFolder", 01777, 0, 65534, false},
                    TSharedFolderRow {"OwnInAStickyWorldWritableFolder", 01777, 65534, 0, true},
                    TSharedFolderRow {"TheFolderOwnersInAStickyWorldWritableFolder", 01777, 65534, 65534, true},
                    TSharedFolderRow {"AnotherUsersInAWorldWritableFolderWithoutStickyBit", 0777, 0, 65534, true},
                    TSharedFolderRow {"AnotherUsersInAStickyFolderOnlyItsOwnerWrites", 01755, 0, 65534, true}),
    RowName());

TEST_F(AtomicWriteFileTest, MissingFolderCannotBeCreated)
{
    // A missing parent folder, a name ending in a slash and an empty path all fail before anything
    // is written.
    EXPECT_EQ(Write(Folder.Path("missing/x.bin"), "x"), TAtomicWriteResult::CouldNotCreate);
    EXPECT_EQ(Write(Folder.Path("x.bin/"), "x"), TAtomicWriteResult::CouldNotCreate);
    EXPECT_EQ(Write("", "x"), TAtomicWriteResult::CouldNotCreate);
}

TEST_F(AtomicWriteFileTest, DirectoryTargetIsLeftAlone)
{
    const std::string dir = Folder.Path("dir.bin");
    ASSERT_TRUE(std::filesystem::create_directory(dir));
    // A directory under the name is neither replaced nor removed.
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
    // Permissions are restored once the unprivileged identity has ended, before the content and
    // the entries are checked.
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
        // The target keeps its old bytes and no second entry remains after the failed write.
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
    // The reason is the system's own EACCES text, not one of the library's named texts.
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
    // The target belongs to another user first, so the check shows that ownership survives a write
    // made as root.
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
    const std::string link = Folder.Path("link.bin");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    ASSERT_EQ(symlink("fifo.bin", link.c_str()), 0);
    // A link to the fifo is resolved and refused with the same reason as the fifo itself.
    for (const std::string& path : {fifo, link}) {
        EXPECT_EQ(Write(path, "x"), TAtomicWriteResult::CouldNotCreate) << path;
        EXPECT_EQ(Reason, NotARegularFileText) << path;
    }
    struct stat info {};
    ASSERT_EQ(stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(EntryCount(), 2);
}

TEST_F(AtomicWriteFileTest, FailuresTellTheSystemsReason)
{
    // Both modes report ENOENT for a missing folder and EFBIG for a write that is too large, and
    // neither leaves full.bin or a temporary file behind.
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
    // A plain file, a dangling link and a directory all count as taken here and give
    // FileExistsText. AtomicWriteFile, by contrast, replaces a plain file and refuses a dangling
    // link with DanglingLinkText.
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
    // Without write permission on the folder not even a temporary file can be made, so the folder
    // stays empty.
    ASSERT_EQ(chmod(Folder.Path().c_str(), 0555), 0);
    {
        TUnprivilegedFileAccess nobody;
        EXPECT_EQ(Create(Folder.Path("locked.bin"), "x"), TAtomicWriteResult::CouldNotCreate);
    }
    chmod(Folder.Path().c_str(), 0755);
    EXPECT_EQ(EntryCount(), 0);
}

} // namespace
