/*
 * Checks the texts InfoTexts returns: how many blocks there are, their line counts and which one
 * is shown on red, where dash lines appear, the lines naming the program, controllers and version,
 * and the settings folder derived from the installation folder.
 */
#include "commands/InfoTexts.h"
#include "support/FilePath.h"
#include "support/Paths.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const std::string Dashes(48, '-');

// Strips leading and trailing blanks only, so "  ab " gives "ab" and an all-blank line gives an
// empty string.
std::string Trimmed(const std::string& line)
{
    const auto first = line.find_first_not_of(' ');
    return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(' ') - first + 1);
}

TEST(InfoTextsTest, FourBlocksWithOnlyTheNoticeOnRedFramedByDashes)
{
    const TInfoTexts texts = InfoTexts();
    ASSERT_EQ(texts.Blocks.size(), 4u);
    const std::size_t lineCounts[] = {2, 3, 5, 3};
    int dashLines = 0;
    for (std::size_t i = 0; i < texts.Blocks.size(); ++i) {
        const TInfoBlock& block = texts.Blocks[i];
        EXPECT_EQ(block.Lines.size(), lineCounts[i]) << "block " << i;
        EXPECT_EQ(block.OnRed, i == 2) << "block " << i;
        for (const std::string& line : block.Lines) {
            // Each line equal to the dash line adds one. The total of 4 includes the first and
            // last lines of block 2.
            dashLines += line == Dashes;
            // Any line whose first non-blank character is a dash must be the full dash line.
            EXPECT_TRUE(line == Dashes || Trimmed(line).front() != '-') << line;
        }
    }
    EXPECT_EQ(dashLines, 4);
    EXPECT_EQ(texts.Blocks[2].Lines.front(), Dashes);
    EXPECT_EQ(texts.Blocks[2].Lines.back(), Dashes);
}

TEST(InfoTextsTest, NamesTheProgramTheControllersAndTheVersion)
{
    const std::vector<std::string> lines = InfoTexts().Blocks[1].Lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Trimmed(lines[0]).rfind("Programmier-Software ZEL10PROG", 0), 0u) << lines[0];
    EXPECT_EQ(Trimmed(lines[1]), "für die speicherprogrammierbaren Steuerungen");
    EXPECT_EQ(Trimmed(lines[2]), "ZEL-16/N, ZEL-32/N und ZEL-64/N (Version 9.52)");
}

TEST(InfoTextsTest, NamesTheSettingsFolderInUse)
{
    TTempFolder installation;
    // The installation folder is set only around the InfoTexts call, so the folder reported is the
    // one in effect while the texts are built.
    SetInstallationFolder(installation.Path());
    const TInfoTexts texts = InfoTexts();
    SetInstallationFolder("");
    EXPECT_EQ(texts.SettingsFolder, installation.Path() + PathDelimiter);
    EXPECT_EQ(texts.SettingsFolderHint, "Einstellungsordner (ZEL9PROG.INI, ports/)");
}

} // namespace
