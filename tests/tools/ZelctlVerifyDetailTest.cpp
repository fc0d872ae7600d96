#include "DefaultProgram.h"
#include "DocumentFields.h"
#include "FixedClock.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "ZELSimulator.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int ExitVerifyDiffers = 10;

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A technician's round: back up the controller's program, someone changes a
// constant and a text in the controller, VERIFY of the backup names them.
class ZelctlVerifyDetail : public testing::Test {
protected:
    ZelctlVerifyDetail()
    {
        fs::copy_file(ZELCTL_PATH, Folder.Path("zelctl"));
        TSettingsList settings;
        ApplyDefaultSettings(settings);
        TZELFile program;
        BuildDefaultProgram(program, settings, 1, Sunday5March2006);
        program.SetLcdTextK(1, "Pumpe 1");
        Changed = ImageOf(program);
        Changed[6720 + 4] = 250;
        Changed[6720 + 5] = 0;
        Sim.SetPacing(false);
        Sim.SetImage(Changed);
        Sim.SetProgramNumber(program.GetProgramNumber());
        Sim.SetTypeText("ZEL-32/N  V9.521");
        const TProgramRun backup = Run({"load", Backup()});
        EXPECT_EQ(backup.ExitStatus, 0) << backup.Err;
    }

    // Constant KC03 becomes 500 and LCD text K02 "Pumpe 2" in the controller.
    void ChangeConstantAndText()
    {
        Changed[6720 + 4] = 0xF4;
        Changed[6720 + 5] = 0x01;
        const std::string text = Padded("Pumpe 2", 32);
        std::copy(text.begin(), text.end(), Changed.begin() + 5120 + 32);
        Sim.SetImage(Changed);
    }
    std::string Backup() const { return Folder.Path("Sicherung.ZEL"); }
    TProgramRun Run(std::vector<std::string> args) const
    {
        args.insert(args.end(), {"--device", Sim.SlavePath()});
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

    EXPECT_EQ(run.ExitStatus, ExitVerifyDiffers) << run.Err;
    EXPECT_NE(run.Out.find("LCD-Text (K01-K16): verschieden\n"
                           "  LCD-Text K02: Datei \"Pumpe 1\", Steuerung \"Pumpe 2\"\n"
                           "LCD-Text (KC01-KC16): identisch\n"),
              std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("Konstante KC01-KC16: verschieden\n"
                           "  Konstante KC03: Datei 250, Steuerung 500\n"
                           "Konstante KT01-KT16: identisch\n"),
              std::string::npos)
        << run.Out;
    EXPECT_EQ(Occurrences(run.Out, "\n  "), 2) << run.Out;
    EXPECT_EQ(Occurrences(run.Out, ": identisch\n"), 14) << run.Out;
}

TEST_F(ZelctlVerifyDetail, JsonGivesTheTwoItems)
{
    ChangeConstantAndText();

    const TProgramRun run = Run({"verify", Backup(), "--json"});

    EXPECT_EQ(run.ExitStatus, ExitVerifyDiffers) << run.Err;
    EXPECT_EQ(run.Out.rfind("{\"differs\": true, ", 0), 0u) << run.Out;
    EXPECT_NE(run.Out.find(R"({"name": "LCD-Text K02", "file": "\"Pumpe 1\"", "controller": "\"Pumpe 2\""})"),
              std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find(R"({"name": "Konstante KC03", "file": "250", "controller": "500"})"), std::string::npos)
        << run.Out;
    EXPECT_EQ(Occurrences(run.Out, "\"controller\": "), 2) << run.Out;
}

// A positive result is JSON too, with every region identical.
TEST_F(ZelctlVerifyDetail, JsonOfAPositiveVerify)
{
    const TProgramRun run = Run({"verify", Backup(), "--json"});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out.rfind("{\"differs\": false, \"regions\": [", 0), 0u) << run.Out;
    EXPECT_EQ(Occurrences(run.Out, "\"result\": \"identisch\", \"items\": []"), 16) << run.Out;
    EXPECT_EQ(run.Out.find("positiv"), std::string::npos) << run.Out;
}

} // namespace
