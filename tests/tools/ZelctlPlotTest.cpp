#include "BackgroundProgram.h"
#include "PlotScene.h"
#include "PlotTrace.h"
#include "RowName.h"
#include "RunProgram.h"
#include "StatusKinds.h"
#include "StatusTimestamp.h"
#include "TestFiles.h"
#include "WaitUntil.h"
#include "ZELSimulator.h"

#include <QColor>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool KeepAll(const std::string&)
{
    return true;
}

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Thousands of rows in a few pixel columns give a few points per column.
TEST(PlotTraceTest, RowsInOneColumnBecomeItsFirstLowestHighestAndLast)
{
    std::vector<double> xs;
    std::vector<uint16_t> values;
    for (int i = 0; i < 3000; ++i) {
        xs.push_back(10.5 + i / 1000);
        values.push_back(static_cast<uint16_t>(i % 1000 == 999 ? 7 : i % 1000 == 500 ? 900 : i % 1000 == 0 ? 50 : 100));
    }
    const auto y = [](uint16_t v) { return static_cast<double>(v); };

    const std::vector<TPlotPoint> line = PlotTracePoints(xs, values, y, false);
    const std::vector<TPlotPoint> expected = {{10.5, 50}, {10.5, 7}, {10.5, 900}, {10.5, 7}, {11.5, 50},
                                              {11.5, 7},  {11.5, 900}, {11.5, 7}, {12.5, 50}, {12.5, 7},
                                              {12.5, 900}, {12.5, 7}};
    EXPECT_EQ(line, expected);
}

TEST(PlotTraceTest, AStepTraceHoldsEachValueToTheNextColumn)
{
    const std::vector<TPlotPoint> step =
        PlotTracePoints({0.5, 5.5, 9.5}, {0, 1, 1}, [](uint16_t v) { return v ? 2.0 : 8.0; }, true);
    const std::vector<TPlotPoint> expected = {{0.5, 8}, {5.5, 8}, {5.5, 2}, {9.5, 2}};
    EXPECT_EQ(step, expected);
}

// zelctl installed in a temporary folder beside a recording whose I01 goes
// on halfway and whose C01 counts up from 0 to 1000.
class ZelctlPlot : public testing::Test {
protected:
    ZelctlPlot()
    {
        fs::copy_file(ZELCTL_PATH, Program);
        std::string csv = "timestamp,I01,O01,C01\n";
        for (int i = 0; i <= 1000; ++i) {
            char row[64];
            std::snprintf(row, sizeof row, "2026-12-14T10:00:%02d.%03dZ,%d,0,%d\n", 10 + i / 100, i % 100 * 10,
                          i >= 500 ? 1 : 0, i);
            csv += row;
        }
        WriteFileBytes(Csv, csv);
    }

    // The time of row i: one every 10 ms.
    static int64_t RowMs(int i) { return *ParseIsoTimestamp("2026-12-14T10:00:10.000Z") + 10 * i; }

    TProgramRun Zelctl(const std::vector<std::string>& args) const { return RunProgram(Program, args, Folder.Path()); }

    TTempFolder Folder;
    const std::string Program = Folder.Path("zelctl");
    const std::string Csv = Folder.Path("rec.csv");
};

TEST_F(ZelctlPlot, ThePictureShowsTheTracesWhereTheDataSays)
{
    const TProgramRun run = Zelctl({"plot", Csv, "-o", Folder.Path("rec.png"), "--kinds", "I,C"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const QImage image(QString::fromStdString(Folder.Path("rec.png")));
    const TPlotScene scene = BuildPlotScene(ReadStatusRecording(Csv, [](const std::string& name) {
                                                return name != "O01";
                                            }),
                                            "");
    const TPlotFrame& frame = scene.Frame;

    ASSERT_EQ(image.size(), QSize(scene.Width, scene.Height));
    ASSERT_EQ(frame.Lanes.size(), 1u) << "O01 is not chosen";
    const QColor input(0, 150, 0);
    const auto pixel = [&image](double x, double y) { return image.pixelColor(static_cast<int>(x), static_cast<int>(y)); };
    const double early = frame.Left + (frame.Right - frame.Left) / 4;
    const double late = frame.Left + 3 * (frame.Right - frame.Left) / 4;
    EXPECT_EQ(pixel(early, frame.Lanes[0].Low), input);
    EXPECT_NE(pixel(early, frame.Lanes[0].High), input);
    EXPECT_EQ(pixel(late, frame.Lanes[0].High), input);
    EXPECT_NE(pixel(late, frame.Lanes[0].Low), input);
    ASSERT_TRUE(frame.HasPanel);
    EXPECT_EQ(frame.PanelMax, 1000);
    const QColor counter(31, 119, 180);
    EXPECT_EQ(pixel(frame.X(RowMs(250)), frame.PanelY(250)), counter);
    EXPECT_EQ(pixel(frame.X(RowMs(750)), frame.PanelY(750)), counter);
    EXPECT_NE(pixel(frame.X(RowMs(750)), frame.PanelY(250)), counter);
}

TEST_F(ZelctlPlot, SvgHoldsTheSameScene)
{
    const TProgramRun run = Zelctl({"plot", Csv, "-o", Folder.Path("rec.svg")});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const std::string svg = ReadFileBytes(Folder.Path("rec.svg"));
    const TPlotScene scene = BuildPlotScene(ReadStatusRecording(Csv, KeepAll), "");

    EXPECT_NE(svg.find("width=\"" + std::to_string(scene.Width) + "\" height=\"" + std::to_string(scene.Height)),
              std::string::npos);
    EXPECT_EQ(Occurrences(svg, "<polyline "), static_cast<int>(scene.Lines.size()));
    EXPECT_EQ(Occurrences(svg, ">C01</text>"), 1) << "in the legend";
}

struct TBadPlotRow {
    std::string Name;
    std::string Bytes;
    int ExitStatus;
    std::string Err;
};

class ZelctlPlotBadInput : public ZelctlPlot, public testing::WithParamInterface<TBadPlotRow> {};

TEST_P(ZelctlPlotBadInput, NamesFileAndLineAndWritesNoPicture)
{
    WriteFileBytes(Csv, GetParam().Bytes);
    const TProgramRun run = Zelctl({"plot", Csv, "-o", Folder.Path("rec.png")});
    EXPECT_EQ(run.ExitStatus, GetParam().ExitStatus);
    EXPECT_EQ(run.Err, "zelctl: " + Csv + ", " + GetParam().Err + "\n");
    EXPECT_FALSE(fs::exists(Folder.Path("rec.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ZelctlPlotBadInput,
    testing::Values(TBadPlotRow {"WrongHeader", "Zeit;Wert\n", 65,
                                 "Zeile 1: keine Status-Aufzeichnung (erwartet: timestamp und Operandennamen wie I01, C16)"},
                    TBadPlotRow {"RowCutShort", "timestamp,I01,C01\n2026-12-14T10:00:00.000Z,1\n2026-12-14T10:00:00.100Z,1,2\n",
                                 65, "Zeile 2: 2 statt 3 Feldern"},
                    TBadPlotRow {"TextInANumberColumn", "timestamp,I01,C01\n2026-12-14T10:00:00.000Z,1,x\n", 65,
                                 "Zeile 2: C01: \"x\" ist kein Wert von 0 bis 65535"}),
    RowName());

TEST_F(ZelctlPlot, AHalfWrittenLastRowIsSkippedWithAWarning)
{
    WriteFileBytes(Csv, ReadFileBytes(Csv) + "2026-12-14T10:01:00.000Z,1,");
    const TProgramRun run = Zelctl({"plot", Csv, "-o", Folder.Path("rec.svg")});
    EXPECT_EQ(run.ExitStatus, 0);
    EXPECT_NE(run.Err.find(Csv + ", Zeile 1003: unvollständige letzte Zeile übersprungen"), std::string::npos) << run.Err;
}

// A recording of the simulator's animated status block, plotted and kept for
// review in the build folder's screenshots/.
TEST_F(ZelctlPlot, ARecordingOfTheSimulatorPlots)
{
    TZELSimulator sim;
    const std::string csv = Folder.Path("sim.csv");
    TBackgroundProgram record(Program, {"status", "--record", csv, "--kinds", "I,O,F,C,T", "--device", sim.SlavePath(), "--timeout", "1000"},
                              Folder.Path());
    ASSERT_TRUE(WaitUntil([&] {
        try {
            const auto times = ReadStatusRecording(csv, KeepAll).TimesMs;
            return times.size() > 2 && times.back() - times.front() > 3000;
        } catch (const EStatusRecording&) {
            return false;
        }
    }));
    EXPECT_EQ(record.Stop(SIGINT).ExitStatus, 0);

    QDir().mkpath(QStringLiteral(ZEL_SCREENSHOT_DIR));
    const std::string picture = ZEL_SCREENSHOT_DIR "/status_recording_plot.png";
    const TProgramRun run = Zelctl({"plot", csv, "-o", picture});

    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const TPlotScene scene = BuildPlotScene(ReadStatusRecording(csv, KeepAll), "");
    EXPECT_EQ(QImage(QString::fromStdString(picture)).size(), QSize(scene.Width, scene.Height));
    EXPECT_EQ(scene.Frame.Lanes.size(), 32u + 32u + 32u);
}

} // namespace
