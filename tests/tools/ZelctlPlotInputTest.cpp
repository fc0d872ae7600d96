#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"
#include "tests/common/WaitUntil.h"
#include "tests/tools/BackgroundProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

struct TPlotInputRow {
    std::string Name;
    std::function<std::string(const TTempFolder&)> Make; // the input's path
    std::string Message;                                 // after "zelctl: <path>"
};

class ZelctlPlotInput : public testing::TestWithParam<TPlotInputRow> {
protected:
    TTempFolder Folder;
};

// What is no recording ends plot with a message at once: it neither waits
// for a FIFO's writer nor reads a device or a line without end (a plot that
// does not end by itself is killed, and the test fails).
TEST_P(ZelctlPlotInput, IsRefusedAtOnceWithAClearMessage)
{
    const std::string input = GetParam().Make(Folder);
    const std::string picture = Folder.Path("out.svg");
    TBackgroundProgram zelctl(ZELCTL_PATH, {"plot", input, "-o", picture}, Folder.Path());

    const TProgramEnd end = zelctl.Finish(static_cast<int>(WaitLimit.count()));

    EXPECT_TRUE(end.Exited) << "signal " << end.Signal;
    EXPECT_EQ(end.ExitStatus, 65);
    EXPECT_EQ(end.Err, "zelctl: " + input + GetParam().Message + "\n");
    EXPECT_FALSE(std::filesystem::exists(picture));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ZelctlPlotInput,
    testing::Values(TPlotInputRow {"Device", [](const TTempFolder&) { return std::string("/dev/zero"); },
                                   ": keine gewöhnliche Datei"},
                    TPlotInputRow {"Fifo",
                                   [](const TTempFolder& folder) {
                                       const std::string fifo = folder.Path("rec.csv");
                                       mkfifo(fifo.c_str(), 0600);
                                       return fifo;
                                   },
                                   ": keine gewöhnliche Datei"},
                    TPlotInputRow {"LineWithoutEnd",
                                   [](const TTempFolder& folder) {
                                       const std::string csv = folder.Path("rec.csv");
                                       WriteFileBytes(csv, "timestamp,I01\n" + std::string(3 << 20, '1'));
                                       return csv;
                                   },
                                   ", Zeile 2: länger als 1048576 Bytes"}),
    RowName());

} // namespace
