/*
 * Tests how backup file names are formed and how SaveBackupFile picks a free name and writes the
 * document. BackupFileName joins the type text (with characters a file name cannot hold replaced),
 * the program number, the clock reading and the port name, and adds a three-digit counter from 2
 * on. BackupPortName turns a port number or device path into that port name. The SaveBackupFile
 * fixture builds a default program and saves it with one fixed clock, so every save falls in the
 * same second and the counter must advance, even when saves run at once.
 */
#include "commands/BackupName.h"
#include "document/DefaultProgram.h"
#include "tests/common/DefaultSettings.h"
#include "tests/common/FixedClock.h"
#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"
#include "tests/common/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <set>

namespace {

struct TBackupNameRow {
    std::string Name;
    std::string TypeText; // code page 437
    uint16_t Number;
    int Counter;
    std::string Expected;
};

class BackupNameTest : public testing::TestWithParam<TBackupNameRow> {};

TEST_P(BackupNameTest, TypeNumberTimeAndPortWithWhatANameCannotHoldReplaced)
{
    // The reading appears in the name as 2026-03-05 and 070809; the last field shows up in none of
    // the expected names.
    const TClockReading clock {2026, 3, 5, 7, 8, 9, 5};
    EXPECT_EQ(BackupFileName(GetParam().TypeText, GetParam().Number, clock, "COM3", GetParam().Counter),
              GetParam().Expected);
}

// Each forbidden character, including '/', '\', ':', '*', '?', '"', '<', '>', '|' and the bytes
// 0x01 and 0x7F, becomes '-'. Counter 1 adds no suffix, 2 adds _002 and 999 adds _999. An empty
// type text makes the name start with '_'.
INSTANTIATE_TEST_SUITE_P(
    Names, BackupNameTest,
    testing::Values(
        TBackupNameRow {"Plain", "ZEL-32/NV9.521", 1234, 1, "ZEL-32-NV9.521_1234_2026-03-05_070809_COM3.ZEL"},
        TBackupNameRow {"Umlaut", "ZEL \x84V1", 0, 1, "ZEL äV1_0_2026-03-05_070809_COM3.ZEL"},
        TBackupNameRow {"Forbidden", "a\\b:c*d?e\"f<g>h|i\x01j\x7Fk", 65535, 1,
                        "a-b-c-d-e-f-g-h-i-j-k_65535_2026-03-05_070809_COM3.ZEL"},
        TBackupNameRow {"Empty", "", 7, 1, "_7_2026-03-05_070809_COM3.ZEL"},
        TBackupNameRow {"Second", "ZEL-16/N", 7, 2, "ZEL-16-N_7_2026-03-05_070809_COM3_002.ZEL"},
        TBackupNameRow {"Last", "ZEL-16/N", 7, 999, "ZEL-16-N_7_2026-03-05_070809_COM3_999.ZEL"}),
    RowName());

struct TPortNameRow {
    std::string Name;
    int32_t Number;
    std::string Device;
    std::string Expected;
};

class BackupPortNameTest : public testing::TestWithParam<TPortNameRow> {};

TEST_P(BackupPortNameTest, IsComNOrTheDeviceAsANameCanHoldIt)
{
    EXPECT_EQ(BackupPortName(GetParam().Number, GetParam().Device), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ports, BackupPortNameTest,
    testing::Values(TPortNameRow {"ComPort", 3, "/dev/ttyUSB0", "COM3"},
                    TPortNameRow {"Device", 0, "/dev/ttyUSB0", "ttyUSB0"},
                    TPortNameRow {"DeviceInAFolder", 0, "/dev/pts/7", "pts-7"},
                    TPortNameRow {"NetworkPort", 0, "rfc2217://10.1.2.3:4001", "rfc2217-10.1.2.3-4001"},
                    TPortNameRow {"WindowsDevice", 0, "\\\\.\\COM12", "COM12"}),
    RowName());

// Backups of one program, all at the same second of a fixed clock.
class SaveBackupFileTest : public testing::Test {
protected:
    // Program number 1, built at the same fixed clock that every save below uses.
    SaveBackupFileTest() { BuildDefaultProgram(Document, DefaultSettings(), 1, Sunday5March2006); }

    std::string Save(const std::string& port) const
    {
        return SaveBackupFile(Document, Folder.Path(), port, Sunday5March2006);
    }
    // Builds the expected path from the same inputs SaveBackupFile gets, so tests compare against
    // BackupFileName and not against literals.
    std::string Name(const std::string& port, int counter = 1) const
    {
        return Folder.Path(BackupFileName(Document.GetTypeText(), Document.GetProgramNumber(), Sunday5March2006,
                                          port, counter));
    }
    std::string Bytes() const
    {
        // The document's bytes, for comparing each saved file as a whole.
        return std::string(reinterpret_cast<const char*>(Document.Data()), static_cast<std::size_t>(Document.Size()));
    }

    TTempFolder Folder;
    TZELFile Document;
};

// The second backup of a second takes the next counter, in sorting order;
// another port needs none; nothing is replaced.
TEST_F(SaveBackupFileTest, TheSameSecondGivesTheNextFreeName)
{
    // A file already at counter 3 must be skipped and left unchanged.
    WriteFileBytes(Name("COM1", 3), "alt");
    std::vector<std::string> saved;
    // Eleven saves take counters 1, 2, 4 and on to 12. The unsuffixed first name sorts before _002
    // because '.' comes before '_', and the zero padding keeps _010 to _012 sorted after _009.
    for (int i = 0; i < 11; ++i)
        saved.push_back(Save("COM1"));
    const std::string other = Save("COM2");

    EXPECT_EQ(saved[0], Name("COM1"));
    EXPECT_EQ(saved[1], Name("COM1", 2));
    EXPECT_EQ(saved[2], Name("COM1", 4)) << "a name taken already is skipped";
    EXPECT_TRUE(std::is_sorted(saved.begin(), saved.end())) << "names sort in the order they were taken";
    EXPECT_EQ(other, Name("COM2"));
    EXPECT_EQ(ReadFileBytes(Name("COM1", 3)), "alt");
    for (const std::string& file : saved)
        EXPECT_EQ(ReadFileBytes(file), Bytes()) << file;
}

// Sixteen backups into one folder at once: each gets a name of its own and
// is whole.
TEST_F(SaveBackupFileTest, ParallelBackupsNeverShareAName)
{
    // Sixteen saves race in one folder within one second, and each must finish within WaitLimit.
    std::vector<std::future<std::string>> backups;
    for (int i = 0; i < 16; ++i)
        backups.push_back(std::async(std::launch::async, [this] { return Save("COM1"); }));
    std::set<std::string> names;
    for (auto& backup : backups) {
        ASSERT_EQ(backup.wait_for(WaitLimit), std::future_status::ready);
        names.insert(backup.get());
    }
    EXPECT_EQ(names.size(), 16u);
    for (const std::string& file : names)
        EXPECT_EQ(ReadFileBytes(file), Bytes()) << file;
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(FilePath(Folder.Path())))
        ++files;
    EXPECT_EQ(files, 16) << "no temporary file is left";
}

TEST_F(SaveBackupFileTest, AFolderThatCannotTakeTheFileRaisesTheFileFailure)
{
    // The subfolder is never created, so no file can be made there.
    EXPECT_THROW(SaveBackupFile(Document, Folder.Path("fehlt"), "COM1", Sunday5March2006), EZELFileCouldNotCreate);
}

} // namespace
