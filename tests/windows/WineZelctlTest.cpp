#include "tests/windows/WineZelctlFixture.h"

#include "tests/common/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int ExitVerifyDiffers = 10;
const std::vector<std::string> OnCom1 = {"--port", "1"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST_F(WineZelctl, InfoShowsTheIdentityInUtf8)
{
    Sim.SetTypeText("ZEL-64/N \x84V9.52");

    const TProgramRun run = RunWine({"info", "--port", "1"});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_TRUE(Contains(run.Out, "0x00 Es liegt kein besonderer Zustand der ZEL vor.")) << run.Out;
    EXPECT_TRUE(Contains(run.Out, "\"ZEL-64/N äV9.52 \"")) << run.Out;
}

// The file lies in a folder whose name holds an "ü": the path reaches the
// program and the file system as the user wrote it.
TEST_F(WineZelctl, DumpSendsTheFileAndVerifiesIt)
{
    const TProgramRun run = RunWine(With({"dump", ProgramFile(), "--verify"}, OnCom1));

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out, "Das Programm wurde erfolgreich zur ZEL-Steuerung übertragen!\n"
                       "Dieser Vergleich war positiv!\n");
    ASSERT_TRUE(Sim.HasWrittenImage());
    const TZELImage sent = Sim.LastWrittenImage();
    const TZELImage original = ImageOf(Document);
    EXPECT_TRUE(std::equal(sent.begin(), sent.begin() + 8183, original.begin()));
}

TEST_F(WineZelctl, LoadSavesTheControllersProgram)
{
    TZELImage controllerImage = ImageOf(Document);
    controllerImage[100] ^= 0xFF;
    Sim.SetImage(controllerImage);
    const std::string target = Folder.Path("Geladen.ZEL");

    const TProgramRun run = RunWine(With({"load", target}, OnCom1));

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out, "Das Programm wurde erfolgreich aus der ZEL-Steuerung gelesen!\n");
    TZELFile loaded;
    loaded.LoadFromFile(target);
    EXPECT_EQ(ImageOf(loaded), controllerImage);
}

TEST_F(WineZelctl, VerifyTellsEqualFromDiffering)
{
    EXPECT_EQ(RunWine(With({"verify", ProgramFile()}, OnCom1)).ExitStatus, 0);

    TZELImage controllerImage = ImageOf(Document);
    controllerImage[6981] ^= 0x01;
    Sim.SetImage(controllerImage);
    const TProgramRun run = RunWine(With({"verify", ProgramFile()}, OnCom1));

    EXPECT_EQ(run.ExitStatus, ExitVerifyDiffers);
    EXPECT_TRUE(Contains(run.Out, "RS485 / Drucker / Modem: verschieden\n")) << run.Out;
}

TEST_F(WineZelctl, StatusDecodesOnePoll)
{
    const TProgramRun run = RunWine({"status", "--json", "--port", "1"});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_TRUE(Contains(run.Out, "\"unit\":\"tenths\"")) << run.Out;
    EXPECT_TRUE(Contains(run.Out, "\"time\":\"")) << run.Out;
}

// The same program from the same settings, byte for byte, on both systems.
TEST_F(WineZelctl, NewWritesTheSameFileAsOnLinux)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const TProgramRun linux = RunPlain({"new", "linux.ZEL", "--force"});
        const TProgramRun windows = RunWine({"new", "windows.ZEL", "--force"});
        ASSERT_EQ(linux.ExitStatus, 0) << linux.Err;
        ASSERT_EQ(windows.ExitStatus, 0) << windows.Err;
        TZELFile first;
        TZELFile second;
        first.LoadFromFile(Folder.Path("linux.ZEL"));
        second.LoadFromFile(Folder.Path("windows.ZEL"));
        if (first.GetDateDay() != second.GetDateDay())
            continue; // midnight came between the two
        EXPECT_EQ(ReadFileBytes(Folder.Path("windows.ZEL")), ReadFileBytes(Folder.Path("linux.ZEL")));
        return;
    }
    FAIL() << "the dates of the two files differ twice";
}

// COM5 leads nowhere. (A port held by another program cannot be shown here:
// wine lets a second handle open a COM port; test_link_win32 shows it with a
// file, where wine keeps to exclusive use.)
TEST_F(WineZelctl, PortThatDoesNotExistGivesCode1)
{
    const TProgramRun run = RunWine({"info", "--port", "5"});

    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_TRUE(Contains(run.Err, "COM5")) << run.Err;
}

struct TFaultRow {
    std::string Name;
    TSimFault Fault;
    std::vector<std::string> Args; // FILE stands for the program file
    std::vector<int> ExitStatuses; // one, or more where the order of events is not certain
};

class WineZelctlFault : public WineZelctl, public testing::WithParamInterface<TFaultRow> {};

TEST_P(WineZelctlFault, ExitsWithTheResultCode)
{
    Sim.SetFault(GetParam().Fault);
    std::vector<std::string> args = With(GetParam().Args, OnCom1);
    std::replace(args.begin(), args.end(), std::string("FILE"), ProgramFile());

    const TProgramRun run = RunWine(args);

    const std::vector<int>& accepted = GetParam().ExitStatuses;
    EXPECT_NE(std::find(accepted.begin(), accepted.end(), run.ExitStatus), accepted.end())
        << run.ExitStatus << '\n' << run.Out << run.Err;
    EXPECT_FALSE(run.Err.empty());
}

// Wine sees the pseudo-terminal's hang-up as a read of nothing, where Linux
// sees a failed read (3): the controller then counts as not ready (5), or the
// next write fails (4).
INSTANTIATE_TEST_SUITE_P(
    Faults, WineZelctlFault,
    testing::Values(TFaultRow {"Silence", TSimFault::Silence, {"info"}, {5}},
                    TFaultRow {"WrongHandshake", TSimFault::WrongHandshake, {"dump", "FILE"}, {6}},
                    TFaultRow {"WrongFinalAck", TSimFault::WrongFinalAck, {"dump", "FILE"}, {6}},
                    TFaultRow {"ShortIdentity", TSimFault::ShortIdentity, {"info"}, {5}},
                    TFaultRow {"ShortStatus", TSimFault::ShortStatus, {"status"}, {5}},
                    TFaultRow {"ShortImage", TSimFault::ShortImage, {"load", "FILE", "--force"}, {6}},
                    TFaultRow {"Refuse", TSimFault::Refuse, {"load", "FILE", "--force"}, {7}},
                    TFaultRow {"HangUp", TSimFault::HangUp, {"load", "FILE", "--force"}, {4, 5}}),
    RowName());

} // namespace
