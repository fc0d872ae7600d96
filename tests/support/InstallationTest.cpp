/*
 * Checks on POSIX how ChooseInstallation picks the settings folder and the data folder from the
 * program's folder, XDG_CONFIG_HOME and HOME, and when the installation counts as portable. Each
 * row builds a temporary tree with "bin/", which may hold a ZEL9PROG.INI and may be made
 * read-only. For the read-only rows the choice runs under TUnprivilegedFileAccess. Further tests
 * check that HomeFolder gives an absolute path ending in a slash, and that CreateSettingsFolder
 * makes nested folders or returns a German message naming the folder and the system's reason.
 */
#include "support/Installation.h"

#include "tests/common/FileAccessLimits.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

// A temporary folder with an executable folder "bin/" and a home "home/".
// In the rows, "<bin>", "<home>" and "<tmp>" stand for those folders.
struct TPlaceRow {
    // Used as the gtest parameter name, so it must be a valid and unique test-name part.
    const char* Name;
    const char* ExecutableFolder; // "<bin>" or a real system folder
    bool ReadOnly;                // "<bin>" not writable for the user
    bool HoldsSettings;           // "<bin>" holds ZEL9PROG.INI
    const char* XdgConfigHome;    // nullptr: unset
    const char* Home;             // nullptr: unset, the password database's entry
    const char* Folder;           // expected; "<pwhome>" is the password database's home
    // Expected data folder, expanded in the same way as Folder.
    const char* DataFolder;
    // Expected portability: in these rows it is true exactly when settings and data both stay in
    // "<bin>".
    bool Portable;
};

class ChooseInstallationRule : public testing::TestWithParam<TPlaceRow> {};

TEST_P(ChooseInstallationRule, ChoosesFolders)
{
    const TPlaceRow& row = GetParam();
    TTempFolder temp;
    // Turns a row's text into a path. A nullptr stays unset, and each placeholder becomes its
    // folder under temp with a trailing slash. For example, "<home>.config/zel10prog/" becomes
    // temp.Path("home/") followed by ".config/zel10prog/".
    const auto expand = [&temp](const char* text) -> std::optional<std::string> {
        if (!text)
            return std::nullopt;
        std::string result = text;
        // Only the first occurrence of each placeholder is replaced; the rows use each one at most
        // once.
        for (const std::string key : {"<bin>", "<home>", "<tmp>"}) {
            const std::size_t at = result.find(key);
            if (at != std::string::npos)
                result.replace(at, key.size(), temp.Path(key == "<tmp>" ? "" : key.substr(1, key.size() - 2) + "/"));
        }
        const std::size_t at = result.find("<pwhome>");
        // 8 is the length of "<pwhome>". HomeFolder(nullptr) gives the home folder found without a
        // HOME value.
        if (at != std::string::npos)
            result.replace(at, 8, HomeFolder(nullptr));
        return result;
    };
    // Only "bin" is made; the home folder is never created here.
    std::filesystem::create_directory(temp.Path("bin"));
    if (row.HoldsSettings)
        WriteFileBytes(temp.Path("bin/ZEL9PROG.INI"), "");
    // Mode 0555 leaves the folder readable and searchable but not writable.
    if (row.ReadOnly)
        chmod(temp.Path("bin").c_str(), 0555);
    std::unique_ptr<TUnprivilegedFileAccess> asUser;
    // Started after the folder and INI file are set up, so that setup uses the test's own rights.
    if (row.ReadOnly)
        asUser = std::make_unique<TUnprivilegedFileAccess>();
    const std::optional<std::string> xdg = expand(row.XdgConfigHome);
    const std::optional<std::string> home = expand(row.Home);
    const TInstallationPlace place = ChooseInstallation(*expand(row.ExecutableFolder), xdg ? xdg->c_str() : nullptr,
                                                        home ? home->c_str() : nullptr);
    // Ends the restricted access right after the choice, so only ChooseInstallation runs under it.
    asUser.reset();
    EXPECT_EQ(place.Folder, *expand(row.Folder));
    EXPECT_EQ(place.DataFolder, *expand(row.DataFolder));
    EXPECT_EQ(place.Portable, row.Portable);
    // The settings folder is only chosen, never created; CreateSettingsFolder does that
    // separately.
    EXPECT_FALSE(std::filesystem::exists(temp.Path("home/.config"))) << "choosing creates nothing";
}

// A relative XDG value falls back to HOME's ".config". A program in /usr/bin/ gets the home's
// settings folder and is not portable even with ReadOnly false.
INSTANTIATE_TEST_SUITE_P(
    Places, ChooseInstallationRule,
    testing::Values(
        TPlaceRow {"WritableFolder", "<bin>", false, false, nullptr, "<home>", "<bin>", "<bin>", true},
        TPlaceRow {"ReadOnlyFolder", "<bin>", true, false, nullptr, "<home>", "<home>.config/zel10prog/", "<home>",
                   false},
        TPlaceRow {"ReadOnlyFolderHoldingSettings", "<bin>", true, true, nullptr, "<home>", "<bin>", "<bin>", true},
        TPlaceRow {"XdgConfigHome", "<bin>", true, false, "<tmp>xdg", "<home>", "<tmp>xdg/zel10prog/", "<home>",
                   false},
        TPlaceRow {"RelativeXdgConfigHomeIsIgnored", "<bin>", true, false, "xdg", "<home>",
                   "<home>.config/zel10prog/", "<home>", false},
        TPlaceRow {"HomeUnset", "<bin>", true, false, nullptr, nullptr, "<pwhome>.config/zel10prog/", "<pwhome>",
                   false},
        TPlaceRow {"SystemProgramFolderEvenForRoot", "/usr/bin/", false, false, nullptr, "<home>",
                   "<home>.config/zel10prog/", "<home>", false}),
    [](const testing::TestParamInfo<TPlaceRow>& info) { return std::string(info.param.Name); });

TEST(HomeFolder, IsAbsoluteAndEndsWithASlash)
{
    // An absolute home is kept as given, with a trailing slash added.
    EXPECT_EQ(HomeFolder("/home/techniker"), "/home/techniker/");
    // Unset, empty or relative values must still give an absolute folder that ends in a slash.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
        const std::string folder = HomeFolder(home);
        EXPECT_EQ(folder.front(), '/');
        EXPECT_EQ(folder.back(), '/');
    }
}

TEST(CreateSettingsFolder, MakesTheFolderAndItsParents)
{
    TTempFolder temp;
    const std::string folder = temp.Path(".config/zel10prog/");
    // nullopt means success; the parent ".config" is created along the way.
    EXPECT_EQ(CreateSettingsFolder(folder), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Calling it again on the existing folder also succeeds.
    EXPECT_EQ(CreateSettingsFolder(folder), std::nullopt) << "an existing folder is fine";
}

struct TCreateFailureRow {
    const char* Name;
    const char* Folder; // under the temporary folder
    const char* Reason;
};

class CreateSettingsFolderFailure : public testing::TestWithParam<TCreateFailureRow> {};

TEST_P(CreateSettingsFolderFailure, NamesTheFolderAndTheReason)
{
    TTempFolder temp;
    WriteFileBytes(temp.Path("plain"), "x");
    std::filesystem::create_directory(temp.Path("locked"));
    // Makes a parent folder that the unprivileged user cannot write into.
    chmod(temp.Path("locked").c_str(), 0555);
    const std::string folder = temp.Path(GetParam().Folder);
    // Held for the rest of the test, so CreateSettingsFolder runs with restricted access.
    TUnprivilegedFileAccess asUser;
    const std::optional<std::string> failure = CreateSettingsFolder(folder);
    ASSERT_TRUE(failure);
    // The reason is the system's error text, for example "Permission denied" for the locked
    // parent.
    EXPECT_EQ(*failure, "Der Einstellungsordner " + folder + " lässt sich nicht anlegen: " + GetParam().Reason);
}

// A path through a plain file, or a path that is itself the file, both give "Not a directory".
INSTANTIATE_TEST_SUITE_P(
    Folders, CreateSettingsFolderFailure,
    testing::Values(TCreateFailureRow {"ParentNotWritable", "locked/zel10prog/", "Permission denied"},
                    TCreateFailureRow {"FileInTheWay", "plain/zel10prog/", "Not a directory"},
                    TCreateFailureRow {"FileOfThatName", "plain", "Not a directory"}),
    [](const testing::TestParamInfo<TCreateFailureRow>& info) { return std::string(info.param.Name); });

} // namespace
