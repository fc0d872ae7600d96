/*
 * Checks the portable zip from outside: its entry list from cmake's tar is compared with
 * PortableFiles. Then, unpacked into each test's own temporary folder, the texts must have CR LF
 * line ends and the README the right first words. Finally zelctl, run under wine from that folder,
 * must report the unpacked folder itself as its settings folder. Wine's environment is set once
 * for the whole suite.
 */
#include "tests/common/TestFiles.h"
#include "tests/windows/WindowsPackages.h"
#include "tests/windows/WineEnvironment.h"
#include "tests/windows/WineShell.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <sstream>
#include <string>

// The zip of the portable programs: what it holds, and that a copy unpacked
// into a folder of its own is portable there.
namespace {

class WindowsZip : public testing::Test {
protected:
    // Set before any test runs, so every RunWine call inherits the test prefix and locale.
    static void SetUpTestSuite() { UseTestWine(); }

    TTempFolder Folder;
};

TEST_F(WindowsZip, HoldsExactlyThePortableFiles)
{
    const TProgramRun list = RunProgram(CMAKE_PROGRAM, {"-E", "tar", "tf", ZIP}, Folder.Path());
    ASSERT_EQ(list.ExitStatus, 0) << list.Err;

    std::set<std::string> names;
    std::istringstream lines(list.Out);
    // Each output line is one entry name; collected as a set, the order tar lists them in does not
    // matter.
    for (std::string line; std::getline(lines, line);)
        names.insert(line);
    EXPECT_EQ(names, PortableFiles());
}

// Notepad of older Windows shows a file with LF alone as one long line.
TEST_F(WindowsZip, TextsHaveWindowsLineEnds)
{
    ASSERT_EQ(ExtractZip(Folder.Path()).ExitStatus, 0);

    for (const char* name : {"README.txt", "LIZENZ.txt"}) {
        const std::string text = ReadFileBytes(Folder.Path(name));
        EXPECT_TRUE(text.ends_with("\r\n")) << name;
        // Every LF needs a CR just before it; at > 0 keeps a leading LF from reading text[-1].
        for (auto at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << name << " at byte " << at;
    }
    EXPECT_TRUE(ReadFileBytes(Folder.Path("README.txt")).starts_with("ZEL10PROG " PACKAGE_VERSION " "));
}

TEST_F(WindowsZip, UnpackedZelctlKeepsItsSettingsBesideItself)
{
    ASSERT_EQ(ExtractZip(Folder.Path()).ExitStatus, 0);

    const TProgramRun version = RunWine(Folder.Path("zelctl.exe"), {"--version"}, Folder.Path());
    EXPECT_EQ(version.ExitStatus, 0) << version.Err;
    EXPECT_EQ(version.Out, "zelctl " PACKAGE_VERSION "\n");

    const TProgramRun ports = RunWine(Folder.Path("zelctl.exe"), {"ports", "--json"}, Folder.Path());
    ASSERT_EQ(ports.ExitStatus, 0) << ports.Err;
    const auto folder = nlohmann::json::parse(ports.Out).at("settings_folder").get<std::string>();
    // The Windows form of the unpacked folder plus a trailing backslash.
    EXPECT_EQ(folder, WindowsPath(Folder.Path()) + '\\');
}

} // namespace
