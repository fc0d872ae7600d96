/*
 * Runs the zelctl program as a separate process against simulated controllers on pseudo-terminals,
 * checking the port listing and probe, backups and load as text and as JSON. The ZelctlLink
 * fixture supplies the simulator Sim, the test folder, the program file and LinkPort, which points
 * a COM number under the folder's "ports/" at a device. Run and RunPlain start zelctl; the JSON
 * schema rows use Run when the controller's device is to be passed. Each test reads the exit
 * status, stdout and stderr, then inspects the simulators' received bytes, transactions and images
 * and the files left in the folder.
 */
#include "commands/BackupName.h"
#include "link/ComPort.h"
#include "tests/common/PseudoTerminal.h"
#include "tests/common/RowName.h"
#include "tests/common/WaitUntil.h"
#include "tests/tools/BackgroundProgram.h"
#include "tests/tools/ZelctlLinkFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <regex>

namespace fs = std::filesystem;

namespace {

using TJson = nlohmann::json;

// Exit statuses zelctl is expected to give: for no controller ready, for access refused by the
// controller, and for a file or folder that cannot be written.
constexpr int ExitNotReady = 5;
constexpr int ExitRefused = 7;
constexpr int ExitCannotCreate = 73;

// The files of a folder, by name.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted because directory_iterator's order is unspecified and the tests index the result;
    // "ZEL-16-N_…" thus comes before "ZEL-64-N…".
    std::sort(names.begin(), names.end());
    return names;
}

// The local time seconds from now, as the PC clock reads it.
TClockReading ClockIn(int seconds)
{
    const std::time_t then = std::time(nullptr) + seconds;
    std::tm local {};
    // localtime_r fills a local std::tm instead of localtime's shared buffer.
    localtime_r(&then, &local);
    // std::tm counts years from 1900, months from 0 and weekdays from 0 for Sunday, so each is
    // shifted before it goes into TClockReading.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
            local.tm_wday + 1};
}

// Several ports: COM1 and COM3 with controllers, COM2 a line with nothing
// on it, COM4 a controller that another program holds.
class ZelctlPorts : public ZelctlLink {
protected:
    ZelctlPorts()
    {
        // The probe shows this type text padded to 16 characters as "ZEL-64/N  V9.52 ".
        Sim.SetTypeText("ZEL-64/N  V9.52");
        Second.SetPacing(false);
        Second.SetTypeText("ZEL-16/N");
        // Second shares the document's program number, so backup --number with that number suits
        // both controllers that answer.
        Second.SetProgramNumber(Document.GetProgramNumber());
        Held.SetPacing(false);
        LinkPort(1, Sim.SlavePath());
        LinkPort(2, Nothing.SlavePath());
        LinkPort(3, Second.SlavePath());
        LinkPort(4, Held.SlavePath());
        // Holder keeps Held's device open for the whole test, so zelctl finds COM4 in use and must
        // not write to it.
        Holder.SetDevicePath(Held.SlavePath());
        Holder.Open();
    }

    TZELSimulator Second;
    TZELSimulator Held;
    TPseudoTerminal Nothing;
    TComPort Holder;
};

TEST_F(ZelctlPorts, ProbeNamesTheControllersAndLeavesAHeldPortAlone)
{
    const TProgramRun run = RunPlain({"ports", "--probe"});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    const std::string ports = Folder.Path("ports/");
    const std::string ready = "Es liegt kein besonderer Zustand der ZEL vor.";
    // Each line gives the port, its link under the settings folder, the device it points to, then
    // what the probe found, with the type text quoted at 16 characters.
    EXPECT_TRUE(Contains(run.Out, "COM1  " + ports + "COM1 -> " + Sim.SlavePath() + "  Steuerung \"ZEL-64/N  V9.52 \" 0x00 " +
                                      ready + "\n"))
        << run.Out;
    EXPECT_TRUE(Contains(run.Out, "COM2  " + ports + "COM2 -> " + Nothing.SlavePath() +
                                      "  keine Steuerung: Die ZEL ist nicht bereit.\n"))
        << run.Out;
    EXPECT_TRUE(Contains(run.Out, "  Steuerung \"ZEL-16/N        \" 0x00 ")) << run.Out;
    EXPECT_TRUE(Contains(run.Out, "COM4  " + ports + "COM4 -> " + Held.SlavePath() + "  belegt von ")) << run.Out;
    EXPECT_TRUE(Contains(run.Out, "COM5  " + ports + "COM5 -> " + Folder.Path("missing-device") + "  fehlt")) << run.Out;
    EXPECT_EQ(Held.BytesReceived(), 0) << "the held port was not written to";
    // Sim sits on COM1 alone; COM3 has its own simulator, so exactly one transaction reaches Sim.
    ASSERT_EQ(Sim.Transactions().size(), 1u);
    EXPECT_EQ(Sim.Transactions()[0].Received, std::vector<uint8_t> {0x14}) << "only the identity request";
}

// Only the ports really asked say "probed"; the held and the missing ones
// were left alone.
TEST_F(ZelctlPorts, ProbeAsJsonGivesEachPortWithItsController)
{
    const TProgramRun run = RunPlain({"ports", "--probe", "--json"});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    const TJson json = TJson::parse(run.Out);
    const TJson& ports = json.at("ports");
    EXPECT_EQ(ports[0].at("port"), "COM1");
    EXPECT_EQ(ports[0].at("device"), Folder.Path("ports/COM1"));
    EXPECT_EQ(ports[0].at("target"), Sim.SlavePath());
    EXPECT_EQ(ports[0].at("state"), "available");
    EXPECT_EQ(ports[0].at("state_text"), "verfügbar");
    EXPECT_EQ(ports[0].at("probed"), true);
    EXPECT_EQ(ports[0].at("result_code"), 0);
    EXPECT_EQ(ports[0].at("link_result"), "ok");
    EXPECT_EQ(ports[0].at("controller").at("state"), "normal");
    // COM2 is asked but nothing answers: probed is true, link_result is not_ready and controller
    // is null.
    EXPECT_EQ(ports[1].at("probed"), true) << "COM2 was asked";
    EXPECT_EQ(ports[1].at("link_result"), "not_ready");
    EXPECT_EQ(ports[1].at("controller"), nullptr);
    EXPECT_EQ(ports[2].at("controller").at("type_text").get<std::string>().rfind("ZEL-16/N ", 0), 0u);
    EXPECT_EQ(ports[3].at("state"), "in_use") << "COM4 is held";
    EXPECT_EQ(ports[3].at("probed"), false);
    // A port left alone has no result_code member at all, not even a null one.
    EXPECT_FALSE(ports[3].contains("result_code"));
    EXPECT_EQ(ports[4].at("state"), "missing");
    EXPECT_EQ(ports[4].at("probed"), false);
}

TEST_F(ZelctlLink, ProbeWithoutAControllerExitsWithNotReady)
{
    TPseudoTerminal nothing;
    LinkPort(7, nothing.SlavePath());

    const TProgramRun run = RunPlain({"ports", "--probe"});

    EXPECT_EQ(run.ExitStatus, ExitNotReady);
    EXPECT_TRUE(Contains(run.Out, "COM7  ")) << run.Out;
    EXPECT_EQ(run.Err, "zelctl: Keine Steuerung gefunden.\n");
}

TEST_F(ZelctlLink, PortsListAsJson)
{
    LinkPort(2, Sim.SlavePath());

    const TProgramRun run = RunPlain({"ports", "--json"});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    const TJson json = TJson::parse(run.Out);
    // The settings folder reported is the test folder itself.
    EXPECT_EQ(json.at("settings_folder"), Folder.Path(""));
    // A missing port's object has exactly these six members, with no controller or result members.
    EXPECT_EQ(json.at("ports")[0],
              TJson({{"port", "COM1"}, {"device", Folder.Path("ports/COM1")}, {"target", Folder.Path("missing-device")},
                     {"state", "missing"}, {"state_text", "fehlt"}, {"probed", false}}));
    EXPECT_EQ(json.at("ports")[1].at("target"), Sim.SlavePath());
    EXPECT_TRUE(json.at("devices").is_array()) << run.Out;
    EXPECT_EQ(Sim.BytesReceived(), 0) << "listing sends nothing";
}

TEST_F(ZelctlLink, BackupSavesANewFileNamedAfterTypeNumberTimeAndPort)
{
    Sim.SetTypeText("ZEL-32/N  V9.521");
    fs::create_directory(Folder.Path("Sicherung"));

    const TProgramRun run = Run({"backup", "--dir", "Sicherung", "--number", std::to_string(Document.GetProgramNumber())});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    const std::string prefix = Sim.SlavePath() + "  ";
    ASSERT_EQ(run.Out.rfind(prefix, 0), 0u) << "the line names the port: " << run.Out;
    const std::string file = run.Out.substr(prefix.size(), run.Out.size() - prefix.size() - 1);
    // Worked name: the type "ZEL-32/N  V9.521" becomes "ZEL-32-NV9.521", with the blanks dropped
    // and the slash turned into a dash. Then follow the program number, the date, a six-digit time
    // and the port name BackupPortName gives for 0 and Sim's device.
    const std::regex name("Sicherung/ZEL-32-NV9\\.521_" + std::to_string(Document.GetProgramNumber()) +
                          "_\\d{4}-\\d\\d-\\d\\d_\\d{6}_" + BackupPortName(0, Sim.SlavePath()) + "\\.ZEL");
    EXPECT_TRUE(std::regex_match(file, name)) << run.Out;
    TZELFile saved;
    saved.LoadFromFile(Folder.Path(file));
    EXPECT_EQ(ImageOf(saved), Sim.Image());
    // Inside the file the type text keeps its slash and loses only the blanks.
    EXPECT_EQ(saved.GetTypeText(), "ZEL-32/NV9.521");
}

// Every name the backup could take in the next seconds is taken twice
// already: it takes the third, and each of the others stays as it was.
TEST_F(ZelctlLink, BackupOfATakenNameTakesTheNextAndReplacesNothing)
{
    Sim.SetProgramNumber(0);
    const std::string port = BackupPortName(0, Sim.SlavePath());
    // For each second from one before now to twenty after, counters 1 and 2 are both taken: 22 × 2
    // = 44 files of "alt". Whichever second the backup reads, it has to use counter 3.
    for (int second = -1; second <= 20; ++second)
        for (int counter : {1, 2})
            WriteFileBytes(Folder.Path(BackupFileName(Document.GetTypeText(), 0, ClockIn(second), port, counter)),
                           "alt");

    const TProgramRun run = Run({"backup"});

    EXPECT_EQ(run.ExitStatus, 0) << run.Out << run.Err;
    EXPECT_TRUE(Contains(run.Out, "_" + port + "_003.ZEL\n")) << run.Out;
    // Every .ZEL file except the program file and the new backup is counted and must still hold
    // "alt"; finding 44 means none was removed or replaced.
    int old = 0;
    for (const std::string& file : FilesIn(Folder.Path())) {
        if (file.size() > 4 && file.substr(file.size() - 4) == ".ZEL" && file != "Program.ZEL" &&
            !Contains(file, "_003.ZEL")) {
            EXPECT_EQ(ReadFileBytes(Folder.Path(file)), "alt") << file;
            ++old;
        }
    }
    EXPECT_EQ(old, 44);
}

TEST_F(ZelctlLink, RefusedBackupHintsAtNumberAndSavesNothing)
{
    // A program number other than the document's makes Sim refuse access, as the Refused setup of
    // the JSON rows also uses.
    Sim.SetProgramNumber(4660);
    fs::create_directory(Folder.Path("leer"));

    const TProgramRun run = Run({"backup", "--dir", Folder.Path("leer")});

    EXPECT_EQ(run.ExitStatus, ExitRefused);
    EXPECT_TRUE(Contains(run.Err, "Die ZEL hat den Zugriff verweigert.")) << run.Err;
    EXPECT_TRUE(Contains(run.Err, "--number")) << run.Err;
    // The refused backup leaves the folder empty, so not even a partial file remains.
    EXPECT_TRUE(FilesIn(Folder.Path("leer")).empty());
}

struct TBadFolderRow {
    std::string Name;
    std::string Folder; // in the test's folder
    std::string Reason;
};

class ZelctlBackupFolder : public ZelctlLink, public testing::WithParamInterface<TBadFolderRow> {};

// The folder is named with the reason, and the controller is not asked.
TEST_P(ZelctlBackupFolder, ThatCannotBeWrittenIsNamedBeforeTheControllerIsAsked)
{
    const std::string folder = Folder.Path(GetParam().Folder);
    // The program file is read beforehand to show that the failed backup leaves it byte for byte.
    const std::string program = ReadFileBytes(ProgramFile());

    const TProgramRun run = Run({"backup", "--dir", folder});

    EXPECT_EQ(run.ExitStatus, ExitCannotCreate);
    // Stderr holds two lines: the general message, then the folder path with the system's text for
    // the error.
    EXPECT_EQ(run.Err, "zelctl: In den Sicherungsordner kann nicht geschrieben werden.\nzelctl: " + folder + ": " +
                           GetParam().Reason + "\n");
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(Sim.BytesReceived(), 0);
    EXPECT_EQ(ReadFileBytes(ProgramFile()), program);
}

// A folder that does not exist gives ENOENT; the program file given as the folder gives ENOTDIR.
INSTANTIATE_TEST_SUITE_P(Folders, ZelctlBackupFolder,
                         testing::Values(TBadFolderRow {"Missing", "fehlt", std::strerror(ENOENT)},
                                         TBadFolderRow {"AFile", "Program.ZEL", std::strerror(ENOTDIR)}),
                         RowName());

TEST_F(ZelctlPorts, BackupProbeBacksUpEveryControllerThatAnswers)
{
    fs::create_directory(Folder.Path("alle"));

    const TProgramRun run = RunPlain({"backup", "--probe", "--dir", "alle", "--json", "--number",
                                      std::to_string(Document.GetProgramNumber())});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    const std::vector<std::string> files = FilesIn(Folder.Path("alle"));
    // COM1 and COM3 answer, while COM2 is silent and COM4 is held, so exactly two files appear.
    ASSERT_EQ(files.size(), 2u) << run.Out;
    EXPECT_EQ(files[0].rfind("ZEL-16-N_", 0), 0u) << files[0];
    EXPECT_TRUE(Contains(files[0], "_COM3.ZEL")) << files[0];
    EXPECT_EQ(files[1].rfind("ZEL-64-NV9.52_", 0), 0u) << files[1];
    EXPECT_TRUE(Contains(files[1], "_COM1.ZEL")) << files[1];
    // JSON lists backups in port order, COM1 first, while the sorted names put COM3's "ZEL-16-N_"
    // first, so backups[0] pairs with files[1].
    const TJson backups = TJson::parse(run.Out).at("backups");
    ASSERT_EQ(backups.size(), 2u) << run.Out;
    EXPECT_EQ(backups[0].at("port"), "COM1");
    EXPECT_EQ(backups[0].at("device"), Folder.Path("ports/COM1"));
    EXPECT_EQ(backups[0].at("file"), "alle/" + files[1]);
    EXPECT_EQ(backups[0].at("program_number"), Document.GetProgramNumber());
    EXPECT_EQ(backups[0].at("exit_status"), 0);
    EXPECT_EQ(backups[1].at("port"), "COM3");
    EXPECT_EQ(backups[1].at("file"), "alle/" + files[0]);
    EXPECT_EQ(Held.BytesReceived(), 0);
}

// Each line of the text names the port of its backup.
TEST_F(ZelctlPorts, BackupProbeLinesNameTheirPorts)
{
    fs::create_directory(Folder.Path("alle"));

    const TProgramRun run = RunPlain({"backup", "--probe", "--dir", "alle", "--number",
                                      std::to_string(Document.GetProgramNumber())});

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    const std::vector<std::string> files = FilesIn(Folder.Path("alle"));
    ASSERT_EQ(files.size(), 2u) << run.Out;
    // The text gives one line per backup in port order, each starting with its port.
    EXPECT_EQ(run.Out, "COM1  alle/" + files[1] + "\nCOM3  alle/" + files[0] + "\n");
}

// A backup that fails says which port it was, in the text and in JSON.
TEST_F(ZelctlLink, FailedBackupNamesItsPort)
{
    Sim.SetProgramNumber(4660);

    // Sim is reached through its device given directly, so port is null, device is Sim's path, and
    // with the refusal no file is named.
    const TProgramRun run = Run({"backup", "--json"});

    EXPECT_EQ(run.ExitStatus, ExitRefused);
    const TJson json = TJson::parse(run.Out);
    EXPECT_EQ(json.at("exit_status"), ExitRefused);
    EXPECT_EQ(json.at("port"), nullptr);
    EXPECT_EQ(json.at("device"), Sim.SlavePath());
    EXPECT_EQ(json.at("file"), nullptr);
    EXPECT_TRUE(Contains(run.Err, "zelctl: " + Sim.SlavePath() + ": keine Sicherung angelegt.\n")) << run.Err;
}

// Controllers of the same type and number on eight ports, backed up at once
// into one folder by eight processes: every backup is there, each named and
// reported with its port.
TEST_F(ZelctlLink, ParallelBackupsIntoOneFolderAllSucceed)
{
    constexpr int Count = 8;
    std::vector<std::unique_ptr<TZELSimulator>> sims;
    // All eight simulators get the same image, number and type text, so the files' names can
    // differ only in time, counter and port.
    for (int n = 1; n <= Count; ++n) {
        sims.push_back(std::make_unique<TZELSimulator>());
        sims.back()->SetPacing(false);
        sims.back()->SetImage(ImageOf(Document));
        sims.back()->SetProgramNumber(Document.GetProgramNumber());
        sims.back()->SetTypeText(Document.GetTypeText());
        LinkPort(n, sims.back()->SlavePath());
    }
    fs::create_directory(Folder.Path("alle"));
    std::vector<std::unique_ptr<TBackgroundProgram>> runs;
    // All eight processes start before any is waited on, so their backups overlap in the same
    // folder.
    for (int n = 1; n <= Count; ++n)
        runs.push_back(std::make_unique<TBackgroundProgram>(
            Folder.Path("zelctl"),
            std::vector<std::string> {"backup", "--port", std::to_string(n), "--dir", "alle", "--number",
                                      std::to_string(Document.GetProgramNumber())},
            Folder.Path()));

    for (int n = 1; n <= Count; ++n) {
        const TProgramEnd end = runs[n - 1]->Finish(static_cast<int>(WaitLimit.count()));
        const std::string port = "COM" + std::to_string(n);
        EXPECT_EQ(end.ExitStatus, 0) << port << ": " << end.Err;
        // Each stdout line names its port twice: once as the prefix and once at the end of the
        // file name.
        EXPECT_TRUE(std::regex_match(end.Out, std::regex(port + "  alle/.*_" + port + "\\.ZEL\n"))) << end.Out;
    }
    const std::vector<std::string> files = FilesIn(Folder.Path("alle"));
    // Eight distinct files means no backup replaced another.
    EXPECT_EQ(files.size(), static_cast<std::size_t>(Count));
    for (const std::string& file : files) {
        TZELFile saved;
        saved.LoadFromFile(Folder.Path("alle/" + file));
        EXPECT_EQ(ImageOf(saved), ImageOf(Document)) << file;
    }
}

TEST_F(ZelctlLink, LoadReplacesAnExistingFileOnlyWithForce)
{
    const std::string before = ReadFileBytes(ProgramFile());
    TZELImage controllerImage = ImageOf(Document);
    // Flipping one byte of the controller's image lets a load be told apart from the file already
    // there.
    controllerImage[100] ^= 0xFF;
    Sim.SetImage(controllerImage);

    const TProgramRun refused = Run({"load", ProgramFile()});

    // Without --force the existing file is kept unchanged and zelctl exits with the cannot-create
    // status.
    EXPECT_EQ(refused.ExitStatus, ExitCannotCreate);
    EXPECT_EQ(refused.Err, "ZEL-Datei konnte nicht erzeugt werden.\n" + ProgramFile() +
                               ": existiert bereits (mit --force überschreiben)\n");
    EXPECT_EQ(ReadFileBytes(ProgramFile()), before);
    EXPECT_EQ(Sim.BytesReceived(), 0) << "the controller is not asked";

    EXPECT_EQ(Run({"load", ProgramFile(), "--force"}).ExitStatus, 0);
    TZELFile loaded;
    loaded.LoadFromFile(ProgramFile());
    // With --force the file holds the controller's image, flipped byte included.
    EXPECT_EQ(ImageOf(loaded), controllerImage);
}

} // namespace
