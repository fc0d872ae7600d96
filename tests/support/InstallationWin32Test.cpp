/*
 * Checks on Windows how ChooseInstallation picks the settings and data folders from the program's
 * folder, APPDATA and the user profile. It recognises Program Files folders through the
 * ProgramFiles variables, which the test points into its temporary folder. TEnvironment sets a
 * variable for its lifetime and then restores it, or removes it if it was unset. Further checks
 * require HomeFolder to give an absolute path ending in a backslash, and FolderWriteError to
 * return zero for an existing folder and a nonzero code for a missing one.
 */
#include "support/Installation.h"
#include "support/Utf16.h"

#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// An environment variable set for the length of a test.
class TEnvironment {
public:
    // A length of 0, or one not below the buffer size, counts as no old value, so the destructor
    // then removes the variable.
    TEnvironment(const wchar_t* name, const std::string& value) : FName(name)
    {
        wchar_t old[32768];
        const DWORD length = GetEnvironmentVariableW(name, old, 32768);
        FHadOld = length > 0 && length < 32768;
        // Copies only the returned length, which leaves out the terminating zero.
        FOld.assign(old, FHadOld ? length : 0);
        SetEnvironmentVariableW(name, Utf16(value).c_str());
    }
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;
    // Passing nullptr to SetEnvironmentVariableW deletes the variable, so one that was absent
    // before is absent again.
    ~TEnvironment() { SetEnvironmentVariableW(FName, FHadOld ? FOld.c_str() : nullptr); }

private:
    // The pointer is kept, not the text, so the name must outlive the object; the tests pass
    // string literals.
    const wchar_t* FName;
    std::wstring FOld;
    bool FHadOld = false;
};

// In a temporary folder "Programme\bin\" stands for a folder under Program
// Files, "bin\" for a folder of its own; "<tmp>" for the temporary folder.
struct TPlaceRow {
    std::string Name;
    std::string ExecutableFolder;
    bool HoldsSettings;
    const char* AppData; // nullptr: unset
    std::string Folder;  // expected
    std::string DataFolder;
    bool Portable;
};

class ChooseInstallationWin32 : public testing::TestWithParam<TPlaceRow> {};

TEST_P(ChooseInstallationWin32, ChoosesFolders)
{
    const TPlaceRow& row = GetParam();
    TTempFolder temp;
    const std::string root = temp.Path("");
    // Replaces the first "<tmp>" with the temporary folder's path; 5 is the placeholder's length.
    const auto expand = [&root](std::string text) {
        if (const std::size_t at = text.find("<tmp>"); at != std::string::npos)
            text.replace(at, 5, root);
        return text;
    };
    // Both variables point into the temporary folder, so "Programme" and "Programme (x86)" there
    // count as Program Files during this test.
    TEnvironment programFiles(L"ProgramFiles", root + "Programme");
    TEnvironment programFilesX86(L"ProgramFiles(x86)", root + "Programme (x86)");
    const std::string executableFolder = expand(row.ExecutableFolder);
    // Creates the whole chain, for example Programme\ZEL10PROG\.
    std::filesystem::create_directories(FilePath(executableFolder));
    if (row.HoldsSettings)
        WriteFileBytes(executableFolder + "ZEL9PROG.INI", "");
    const std::string appData = row.AppData ? expand(row.AppData) : "";
    const TInstallationPlace place =
        ChooseInstallation(executableFolder, row.AppData ? appData.c_str() : nullptr, (root + "Profil").c_str());
    EXPECT_EQ(place.Folder, expand(row.Folder));
    EXPECT_EQ(place.DataFolder, expand(row.DataFolder));
    EXPECT_EQ(place.Portable, row.Portable);
}

// The upper-case row matches the x86 variable, so the comparison ignores case. A relative APPDATA
// or an unset one both lead to the profile's AppData\Roaming.
INSTANTIATE_TEST_SUITE_P(
    Places, ChooseInstallationWin32,
    testing::Values(
        TPlaceRow {"FolderOfItsOwn", "<tmp>bin\\", false, "<tmp>Roaming", "<tmp>bin\\", "<tmp>bin\\", true},
        TPlaceRow {"ProgramFiles", "<tmp>Programme\\ZEL10PROG\\", false, "<tmp>Roaming",
                   "<tmp>Roaming\\zel10prog\\", "<tmp>Profil\\", false},
        TPlaceRow {"ProgramFilesInOtherCase", "<tmp>PROGRAMME (X86)\\ZEL10PROG\\", false, "<tmp>Roaming",
                   "<tmp>Roaming\\zel10prog\\", "<tmp>Profil\\", false},
        TPlaceRow {"ProgramFilesHoldingSettings", "<tmp>Programme\\ZEL10PROG\\", true, "<tmp>Roaming",
                   "<tmp>Programme\\ZEL10PROG\\", "<tmp>Programme\\ZEL10PROG\\", true},
        TPlaceRow {"AppDataUnset", "<tmp>Programme\\ZEL10PROG\\", false, nullptr,
                   "<tmp>Profil\\AppData\\Roaming\\zel10prog\\", "<tmp>Profil\\", false},
        TPlaceRow {"RelativeAppDataIsIgnored", "<tmp>Programme\\ZEL10PROG\\", false, "Roaming",
                   "<tmp>Profil\\AppData\\Roaming\\zel10prog\\", "<tmp>Profil\\", false}),
    RowName());

TEST(HomeFolderWin32, IsAbsoluteAndEndsWithASeparator)
{
    EXPECT_EQ(HomeFolder("C:\\Users\\Techniker"), "C:\\Users\\Techniker\\");
    EXPECT_EQ(HomeFolder("\\\\server\\home"), "\\\\server\\home\\");
    // "C:relative" names a drive but no root, so it is relative as well.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative", "C:relative"}) {
        const std::string folder = HomeFolder(home);
        EXPECT_TRUE(FilePath(folder).is_absolute()) << folder;
        EXPECT_EQ(folder.back(), '\\');
    }
}

TEST(FolderWriteErrorWin32, TellsWhyAFolderTakesNoFiles)
{
    TTempFolder temp;
    // Zero for an existing writable folder, nonzero for a folder that does not exist.
    EXPECT_EQ(FolderWriteError(temp.Path()), 0);
    EXPECT_NE(FolderWriteError(temp.Path("fehlt")), 0);
}

} // namespace

