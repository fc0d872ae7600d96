#include "tests/common/TestFiles.h"
#include "tests/common/WaitUntil.h"
#include "tests/windows/WindowsPackages.h"
#include "tests/windows/WineEnvironment.h"
#include "tests/windows/WineShell.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>

// The installer under wine, silently (/S) as an administrator would roll it
// out: what it puts into Program Files and the registry, the installed zelctl,
// and the registered uninstaller, which must leave nothing behind but the
// users' settings.
namespace {

const std::string UninstallKey = R"(HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZEL10PROG)";
const std::string FileTypeKey = R"(HKLM\Software\Classes\.ZEL)";
const std::string ProgId = "ZEL10PROG.Programm";
const std::string ProgIdKey = R"(HKLM\Software\Classes\)" + ProgId;
const std::string Uninstaller = "Deinstallieren.exe";
// A wine program's start alone may take seconds on a busy machine.
constexpr std::chrono::seconds WineLimit {90};

std::string Quoted(const std::string& text)
{
    return '"' + text + '"';
}

class WineInstaller : public testing::Test {
protected:
    static void SetUpTestSuite() { UseTestWine(); }

    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(FilePath(INSTALLER))) << INSTALLER << ": scripts/windows-build.sh makes it";
        ProgramFolder = WineVariable("ProgramFiles") + R"(\ZEL10PROG)";
        UnixProgramFolder = UnixPath(ProgramFolder);
        ASSERT_FALSE(UnixProgramFolder.empty()) << ProgramFolder;
        const TProgramRun run = RunWine(INSTALLER, {"/S"}, Work.Path());
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    }

    void TearDown() override
    {
        if (!UnixProgramFolder.empty() && std::filesystem::exists(FilePath(UnixProgramFolder)))
            Uninstall();
    }

    std::string Installed(const std::string& name) const { return ProgramFolder + '\\' + name; }

    // As "Apps" in the settings does it without asking: the registered command.
    // The uninstaller runs from a copy of itself and returns at once; it is done
    // when the program folder is gone, which it removes last.
    void Uninstall() const
    {
        const std::string command = RegistryValue(UninstallKey, "QuietUninstallString");
        const std::string silent = "\" /S";
        ASSERT_TRUE(command.starts_with('"') && command.ends_with(silent)) << command;
        const TProgramRun run = RunWine(command.substr(1, command.size() - 1 - silent.size()), {"/S"}, Work.Path());
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        ASSERT_TRUE(WaitUntil([this] { return !std::filesystem::exists(FilePath(UnixProgramFolder)); }, {}, WineLimit))
            << UnixProgramFolder << " is still there";
    }

    static std::string StartMenuEntry()
    {
        return UnixPath(WineVariable("ProgramData") + R"(\Microsoft\Windows\Start Menu\Programs\ZEL10PROG.lnk)");
    }

    TTempFolder Work;
    std::string ProgramFolder; // as Windows names it
    std::string UnixProgramFolder;
};

TEST_F(WineInstaller, InstallsTheZipsFilesAndRegistersTheUninstaller)
{
    ASSERT_EQ(ExtractZip(Work.Path()).ExitStatus, 0);

    std::set<std::string> expected = PortableFiles();
    expected.insert(Uninstaller);
    EXPECT_EQ(FolderEntries(UnixProgramFolder), expected);
    for (const std::string& name : PortableFiles())
        EXPECT_EQ(ReadFileBytes(UnixProgramFolder + '/' + name), ReadFileBytes(Work.Path(name))) << name;
    EXPECT_EQ(RegistryValue(UninstallKey, "DisplayName"), "ZEL10PROG");
    EXPECT_EQ(RegistryValue(UninstallKey, "DisplayVersion"), PACKAGE_VERSION);
    EXPECT_EQ(RegistryValue(UninstallKey, "InstallLocation"), ProgramFolder);
    EXPECT_EQ(RegistryValue(UninstallKey, "UninstallString"), Quoted(Installed(Uninstaller)));
    EXPECT_EQ(RegistryValue(UninstallKey, "QuietUninstallString"), Quoted(Installed(Uninstaller)) + " /S");
}

// zelctl is used from a console and gets neither; the window program gets both.
TEST_F(WineInstaller, StartMenuEntryAndFileTypeOnlyWithTheWindowProgram)
{
    const bool window = WindowProgramBuilt();

    EXPECT_EQ(std::filesystem::exists(FilePath(StartMenuEntry())), window);
    EXPECT_EQ(RegistryValue(FileTypeKey, ""), window ? ProgId : "");
    EXPECT_EQ(RegistryValue(ProgIdKey + R"(\shell\open\command)", ""),
              window ? Quoted(Installed("zel10prog.exe")) + R"( "%1")" : "");
}

// Program Files is no place for settings: an installed copy keeps them in the
// user's roaming application data.
TEST_F(WineInstaller, InstalledZelctlKeepsItsSettingsInAppData)
{
    const TProgramRun version = RunWine(Installed("zelctl.exe"), {"--version"}, Work.Path());
    EXPECT_EQ(version.ExitStatus, 0) << version.Err;
    EXPECT_EQ(version.Out, "zelctl " PACKAGE_VERSION "\n");

    const TProgramRun ports = RunWine(Installed("zelctl.exe"), {"ports", "--json"}, Work.Path());
    ASSERT_EQ(ports.ExitStatus, 0) << ports.Err;
    const auto folder = nlohmann::json::parse(ports.Out).at("settings_folder").get<std::string>();
    EXPECT_EQ(folder, WineVariable("APPDATA") + R"(\zel10prog\)");
}

TEST_F(WineInstaller, UninstallerRemovesEverythingButTheUsersSettings)
{
    const std::string settingsFolder = UnixPath(WineVariable("APPDATA") + R"(\zel10prog)");
    std::filesystem::create_directories(FilePath(settingsFolder));
    const std::string settings = settingsFolder + "/ZEL9PROG.INI";
    WriteFileBytes(settings, "Einstellungen des Benutzers\r\n");

    ASSERT_NO_FATAL_FAILURE(Uninstall());

    EXPECT_FALSE(RegistryHasKey(UninstallKey));
    EXPECT_FALSE(RegistryHasKey(FileTypeKey));
    EXPECT_FALSE(RegistryHasKey(ProgIdKey));
    EXPECT_FALSE(std::filesystem::exists(FilePath(StartMenuEntry())));
    EXPECT_EQ(ReadFileBytes(settings), "Einstellungen des Benutzers\r\n");
    std::filesystem::remove_all(FilePath(settingsFolder));
}

} // namespace
