/*
 * Tests that zelctl's verify command reports exactly which constant and LCD text in a simulated
 * controller differ from a backup file, both as text and as JSON. The fixture builds a default
 * program, puts its image into the simulator and loads it through zelctl into a backup file.
 * ChangeConstantAndText then alters only the simulator's image, so verify compares the unchanged
 * file against the changed controller.
 */
#include "document/DefaultProgram.h"
#include "document/ImageMap.h"
#include "tests/common/DocumentFields.h"
#include "tests/common/FixedClock.h"
#include "tests/common/TestFiles.h"
#include "tests/tools/RunProgram.h"
#include "tools/zelsim/ZELSimulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Exit status verify returns when the file and the controller differ; a match returns 0.
constexpr int ExitVerifyDiffers = 10;

// How often pattern matches in text.
std::ptrdiff_t Matches(const std::string& text, const std::string& pattern)
{
    const std::regex expression(pattern);
    // Counts non-overlapping matches; pattern is a regular expression, so callers must escape
    // regex characters such as brackets.
    return std::distance(std::sregex_iterator(text.begin(), text.end(), expression), std::sregex_iterator());
}

// A technician's round: back up the controller's program, someone changes a
// constant and a text in the controller, VERIFY of the backup names them.
class ZelctlVerifyDetail : public testing::Test {
protected:
    ZelctlVerifyDetail()
    {
        // Runs from a copy of the binary inside the temporary folder, which is also the working
        // directory.
        fs::copy_file(ZELCTL_PATH, Folder.Path("zelctl"));
        TSettingsList settings;
        ApplyDefaultSettings(settings);
        TZELFile program;
        BuildDefaultProgram(program, settings, 1, Sunday5March2006);
        program.SetLcdTextK(1, "Pumpe 1");
        Changed = ImageOf(program);
        // Stores 250 low byte first (250 + 0 × 256) before the backup, so the file's KC03 reads
        // 250.
        Changed[6720 + 4] = 250;
        Changed[6720 + 5] = 0;
        // With pacing off the simulator answers without delay, keeping runs short.
        Sim.SetPacing(false);
        Sim.SetImage(Changed);
        Sim.SetProgramNumber(program.GetProgramNumber());
        Sim.SetTypeText("ZEL-32/N  V9.521");
        // Loads the unchanged controller into the backup, so the backup holds 250 and "Pumpe 1".
        const TProgramRun backup = Run({"load", Backup()});
        EXPECT_EQ(backup.ExitStatus, 0) << backup.Err;
    }

    // Constant KC03 becomes 500 and LCD text K02 "Pumpe 2" in the controller.
    void ChangeConstantAndText()
    {
        // 0xF4 + 0x01 × 256 = 500, again low byte first.
        Changed[6720 + 4] = 0xF4;
        Changed[6720 + 5] = 0x01;
        const std::string text = Padded("Pumpe 2", 32);
        // The 32-byte padded text overwrites the whole slot, leaving no tail of the old text.
        std::copy(text.begin(), text.end(), Changed.begin() + 5120 + 32);
        Sim.SetImage(Changed);
    }
    std::string Backup() const { return Folder.Path("Sicherung.ZEL"); }
    TProgramRun Run(std::vector<std::string> args) const
    {
        // The caller's arguments come first; the device and a 1000 timeout are added to every run.
        args.insert(args.end(), {"--device", Sim.SlavePath(), "--timeout", "1000"});
        return RunProgram(Folder.Path("zelctl"), args, Folder.Path());
    }

    TTempFolder Folder;
    TZELSimulator Sim;
    TZELImage Changed {};
};

TEST_F(ZelctlVerifyDetail, ShowsExactlyTheConstantAndTheTextChanged)
{
    ChangeConstantAndText();

    const TProgramRun run = Run({"verify", Backup(), "--detail"});

    std::string expected;
    for (int region = 0; region < ZELRegionCount; ++region) {
        // Only regions 4 and 9 may differ; every other region must read identisch and list no
        // items.
        expected += RegionName(region) + (region == 4 || region == 9 ? ": verschieden\n" : ": identisch\n");
        if (region == 4)
            expected += "  LCD-Text K02: Datei \"Pumpe 1\", Steuerung \"Pumpe 2\"\n";
        if (region == 9)
            expected += "  Konstante KC03: Datei 250, Steuerung 500\n";
    }
    EXPECT_EQ(run.Out, expected);
    EXPECT_EQ(run.ExitStatus, ExitVerifyDiffers) << run.Err;
}

TEST_F(ZelctlVerifyDetail, JsonGivesTheTwoItems)
{
    ChangeConstantAndText();

    const TProgramRun run = Run({"verify", Backup(), "--json"});

    EXPECT_EQ(run.ExitStatus, ExitVerifyDiffers) << run.Err;
    // rfind at position 0 returning 0 tests that the output starts with this prefix.
    EXPECT_EQ(run.Out.rfind(R"({"command":"verify","exit_status":10,"messages":[],"result":"differs",)", 0), 0u)
        << run.Out;
    EXPECT_NE(run.Out.find(R"({"name":"LCD-Text K02","file":"Pumpe 1","controller":"Pumpe 2"})"), std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find(R"({"name":"Konstante KC03","file":"250","controller":"500"})"), std::string::npos)
        << run.Out;
    // Exactly two "controller" keys means no item beyond the two changes is reported.
    EXPECT_EQ(Matches(run.Out, "\"controller\":"), 2) << run.Out;
}

// A positive result is JSON too, with every region equal, and its message.
TEST_F(ZelctlVerifyDetail, JsonOfAPositiveVerify)
{
    const TProgramRun run = Run({"verify", Backup(), "--json"});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out.rfind(R"({"command":"verify","exit_status":0,"messages":["Dieser Vergleich war positiv!"],)"
                            R"("result":"equal","result_text":"identisch","regions":[)",
                            0),
              0u)
        << run.Out;
    // Every region must report equal with an empty items list, giving 16 matches.
    EXPECT_EQ(Matches(run.Out, R"("result":"equal","result_text":"identisch","items":\[\])"), 16) << run.Out;
}

} // namespace
