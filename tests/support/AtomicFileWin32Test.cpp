/*
 * Checks on Windows that AtomicWriteFile and AtomicCreateFile either put the new bytes in place or
 * leave the target as it was, and report a result code with a reason text. It also checks that
 * ReadRegularFile refuses devices and folders. Each test works in the fixture's own TTempFolder.
 * Another program's access is imitated by opening the file with CreateFileW under chosen share
 * modes before the write. After each write the test counts the folder's entries, so anything left
 * beside the target would show up as an extra entry.
 */
#include "support/AtomicFile.h"
#include "support/Paths.h"
#include "support/RegularFile.h"
#include "support/SystemError.h"
#include "support/Utf16.h"

#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

class AtomicFileWin32Test : public testing::Test {
protected:
    // Counts every entry of the test folder, files and subfolders alike, so the tests can compare
    // it with the number of entries they made themselves.
    int EntryCount() const
    {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(FilePath(Folder.Path())))
            ++count;
        return count;
    }
    // Passes the string's data pointer and size, so any embedded NUL bytes go through as data; the
    // write's result is returned unchanged.
    TFileWrite Write(const std::string& path, const std::string& bytes)
    {
        return AtomicWriteFile(path, bytes.data(), bytes.size());
    }
    // A fresh folder for each test; every path the tests use lies inside it.
    TTempFolder Folder;
};

// Another program holds the file open without letting it be replaced: the
// replacement fails, the old bytes stay, and no temporary file is left.
TEST_F(AtomicFileWin32Test, FailedReplaceKeepsTheOldFileWhole)
{
    const std::string path = Folder.Path("gesperrt.ZEL");
    WriteFileBytes(path, "alt");
    // Sharing only reading means this handle keeps out any other opener that asks for write or
    // delete access, which replacing the file needs.
    const HANDLE held = CreateFileW(Utf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const TFileWrite written = Write(path, "neu");
    // Closed only after the write has returned, so the write ran while the file was held.
    CloseHandle(held);
    // The expected result separates this case from the CouldNotCreate results of the read-only,
    // folder and device tests below.
    EXPECT_EQ(written.Result, TAtomicWriteResult::CouldNotWrite);
    EXPECT_FALSE(written.Reason.empty());
    EXPECT_EQ(ReadFileBytes(path), "alt");
    // One entry, the original file: no temporary copy stays beside it.
    EXPECT_EQ(EntryCount(), 1);
}

// A reader that lets others replace the file (as an editor showing it does)
// does not stop the replacement.
TEST_F(AtomicFileWin32Test, ReplacesAFileThatAnotherProgramReads)
{
    const std::string path = Folder.Path("gelesen.ZEL");
    WriteFileBytes(path, "alt");
    // Sharing read, write and delete lets the file be replaced while this handle is still open.
    const HANDLE reader = CreateFileW(Utf16(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // The CRLF ending checks that the bytes land exactly as given, with no line-end translation.
    const TFileWrite written = Write(path, "neu\r\n");
    CloseHandle(reader);
    // If the write fails, its reason text is printed with the failure.
    ASSERT_EQ(written.Result, TAtomicWriteResult::Ok) << written.Reason;
    EXPECT_EQ(ReadFileBytes(path), "neu\r\n");
    EXPECT_EQ(EntryCount(), 1);
}

// A read-only attribute on a file and a folder standing at the target path both give
// CouldNotCreate with the system's access-denied text, and neither target is changed.
TEST_F(AtomicFileWin32Test, ReadOnlyFileAndFolderAreNotReplaced)
{
    const std::string file = Folder.Path("schreibgeschützt.ZEL");
    WriteFileBytes(file, "alt");
    ASSERT_TRUE(SetFileAttributesW(Utf16(file).c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string folder = Folder.Path("Ordner");
    std::filesystem::create_directory(FilePath(folder));
    // Both targets must fail in the same way and with the same reason text.
    for (const std::string& path : {file, folder}) {
        const TFileWrite written = Write(path, "neu");
        EXPECT_EQ(written.Result, TAtomicWriteResult::CouldNotCreate) << path;
        EXPECT_EQ(written.Reason, SystemErrorText(ERROR_ACCESS_DENIED));
    }
    // Restores a normal attribute once both writes have been tried.
    SetFileAttributesW(Utf16(file).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFileBytes(file), "alt");
    // Two entries, the file and the folder: neither attempt left a temporary file behind.
    EXPECT_EQ(EntryCount(), 2);
}

// AtomicCreateFile refuses a target that already exists, reports FileExistsText and keeps the old
// bytes.
TEST_F(AtomicFileWin32Test, CreateNeverReplaces)
{
    const std::string path = Folder.Path("vorhanden.ZEL");
    WriteFileBytes(path, "alt");
    // The size 3 is the length of "neu", so no terminating NUL is written.
    const TFileWrite written = AtomicCreateFile(path, "neu", 3);
    EXPECT_EQ(written.Result, TAtomicWriteResult::CouldNotCreate);
    EXPECT_EQ(written.Reason, FileExistsText);
    EXPECT_EQ(ReadFileBytes(path), "alt");
    EXPECT_EQ(EntryCount(), 1);
}

// A device answers reads without end; a folder is no file to read.
TEST_F(AtomicFileWin32Test, DevicesAndFoldersAreNeitherReadNorReplaced)
{
    // NUL names the Windows null device, which is no regular file, so it is refused at opening
    // with NotARegularFileText rather than read.
    const TFileRead device = ReadRegularFile("NUL", 100);
    EXPECT_EQ(device.Result, TFileReadResult::CouldNotOpen);
    EXPECT_EQ(device.Reason, NotARegularFileText);
    const TFileWrite written = Write("NUL", "neu");
    EXPECT_EQ(written.Result, TAtomicWriteResult::CouldNotCreate);
    EXPECT_EQ(written.Reason, NotARegularFileText);
    // A folder is also refused at opening, but with the system's text for the code stored in
    // Error, which must be nonzero.
    const TFileRead folder = ReadRegularFile(Folder.Path(), 100);
    EXPECT_EQ(folder.Result, TFileReadResult::CouldNotOpen);
    EXPECT_EQ(folder.Reason, SystemErrorText(folder.Error));
    EXPECT_NE(folder.Error, 0);
}

// Backslash and slash both count as separators. The path part ends at the last separator of either
// kind and keeps it; the name is everything after it.
TEST(ExtractFilePathWin32, TakesBothSeparators)
{
    EXPECT_EQ(ExtractFilePath("C:\\Daten\\Anlage/Prüfung.ZEL"), "C:\\Daten\\Anlage/");
    EXPECT_EQ(ExtractFileName("C:\\Daten\\Anlage/Prüfung.ZEL"), "Prüfung.ZEL");
    EXPECT_EQ(ExtractFileName("C:\\Daten\\Prüfung.ZEL"), "Prüfung.ZEL");
}

} // namespace
