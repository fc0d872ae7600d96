/*
 * Runs the built zelctl plot on CSV recordings written into a temporary folder and checks the
 * result: the SVG through the recording-file helpers, or the PNG through QImage. ZelctlPlot copies
 * the program beside rec.csv, and its Svg helper runs plot with any extra arguments, expects
 * success and an empty stderr, and returns the written SVG. The tests cover panels and axes,
 * colours, operand choice, bad, empty and half-written input, failed saves and temporary files.
 * One test rebuilds the program's data and scene in-process with TPlotDataReader and
 * BuildPlotScene to find where in the PNG each trace must lie; the last records the simulator's
 * status with a background zelctl and plots it.
 */
#include "status/StatusKinds.h"
#include "tests/common/RowName.h"
#include "tests/common/TestFiles.h"
#include "tests/common/WaitUntil.h"
#include "tests/tools/BackgroundProgram.h"
#include "tests/tools/PlotRecordingFiles.h"
#include "tests/tools/RunProgram.h"
#include "tools/zelctl/plot/PlotData.h"
#include "tools/zelctl/plot/PlotScene.h"
#include "tools/zelsim/ZELSimulator.h"

#include <QColor>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Filter for ReadStatusRecording that reads every column of the recording.
bool KeepAll(const std::string&)
{
    return true;
}

// zelctl installed in a temporary folder beside a recording rec.csv.
class ZelctlPlot : public testing::Test {
protected:
    // Runs after the members are set; Program can use Folder only because Folder is declared
    // before it.
    ZelctlPlot() { fs::copy_file(ZELCTL_PATH, Program); }

    TProgramRun Zelctl(const std::vector<std::string>& args) const { return RunProgram(Program, args, Folder.Path()); }

    // The SVG of the recording, drawn with args added.
    std::string Svg(const std::vector<std::string>& args = {}) const
    {
        // The picture always goes to rec.svg, so each call overwrites the previous one.
        std::vector<std::string> words = {"plot", Csv, "-o", Folder.Path("rec.svg")};
        words.insert(words.end(), args.begin(), args.end());
        const TProgramRun run = Zelctl(words);
        // Checked without stopping, so the file is still read and returned after a failed run.
        EXPECT_EQ(run.ExitStatus, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        return ReadFileBytes(Folder.Path("rec.svg"));
    }

    TTempFolder Folder;
    const std::string Program = Folder.Path("zelctl");
    const std::string Csv = Folder.Path("rec.csv");
};

// Texts of the given font size; 11 is compared with the empty string, so it stands for the texts
// that carry no font-size.
std::vector<std::string> Texts(const std::string& svg, int fontSize)
{
    std::vector<std::string> texts;
    for (const TSvgElement& text : SvgElements(svg, "text"))
        if (SvgAttribute(text.Attributes, "font-size") == (fontSize == 11 ? "" : std::to_string(fontSize)))
            texts.push_back(text.Text);
    return texts;
}

// The panels' headings, top to bottom.
std::vector<std::string> Headings(const std::string& svg)
{
    // Headings are the texts of size 12.
    return Texts(svg, 12);
}

// The labels at the value axes, each with its y, top to bottom.
std::vector<std::pair<double, std::string>> ValueTickLabels(const std::string& svg)
{
    std::vector<std::pair<double, std::string>> labels;
    // Value labels are told by their right-aligned anchor at x 58.
    for (const TSvgElement& text : SvgElements(svg, "text"))
        if (SvgAttribute(text.Attributes, "x") == "58" && SvgAttribute(text.Attributes, "text-anchor") == "end")
            labels.emplace_back(std::stod(SvgAttribute(text.Attributes, "y")), text.Text);
    // Pairs sort by y first, so smaller y, higher on the picture, comes first.
    std::sort(labels.begin(), labels.end());
    return labels;
}

// A counter counting to 500 and a timer running to 100 s (1000 tenths): each
// its own panel and value axis, with ticks between the ends, the timer's in
// seconds; a time axis with ticks; a viewBox of the picture's size.
TEST_F(ZelctlPlot, EachKindHasAPanelWithAValueAxisOfItsOwn)
{
    // I01 toggles each row, C01 equals the row (0 to 500), T01 is twice the row (0 to 1000 tenths,
    // 100 s).
    WriteFileBytes(Csv, MadeRecording({"I01", "C01", "T01"}, 501, [](int row, std::size_t k) {
                       return static_cast<unsigned>(k == 0 ? row % 2 : k == 1 ? row : 2 * row);
                   }));

    const std::string svg = Svg();

    EXPECT_EQ(Headings(svg), (std::vector<std::string> {"Eingänge (1)", "Zähler (1)", "Timer in s (1)"}));
    std::vector<std::string> labels;
    for (const auto& [y, label] : ValueTickLabels(svg))
        labels.push_back(label);
    // The counter's axis from 500 down to 0 by 100, then the timer's from 100 s down to 0 by 20,
    // each panel top to bottom.
    EXPECT_EQ(labels, (std::vector<std::string> {"500", "400", "300", "200", "100", "0", "100", "80", "60", "40", "20", "0"}));
    const std::vector<TSvgElement> root = SvgElements(svg, "svg");
    ASSERT_EQ(root.size(), 1u);
    const std::string width = SvgAttribute(root[0].Attributes, "width");
    const std::string height = SvgAttribute(root[0].Attributes, "height");
    EXPECT_EQ(SvgAttribute(root[0].Attributes, "viewBox"), "0 0 " + width + " " + height);
    // Font-size-11 texts include the time axis labels, which end in " s".
    const std::vector<std::string> small = Texts(svg, 11);
    // 501 rows at 100 ms span 50 s, so at least five time labels.
    EXPECT_GE(std::count_if(small.begin(), small.end(), [](const std::string& t) { return t.ends_with(" s"); }), 5)
        << "time ticks over 50 s";
}

struct TColourRow {
    std::string Name;
    std::string Kinds;
    std::size_t Traces;
};

class ZelctlPlotColours : public ZelctlPlot, public testing::WithParamInterface<TColourRow> {};

// Every trace of a panel and its legend entry have a colour no other trace
// of that panel has.
TEST_P(ZelctlPlotColours, DoNotRepeatWithinAPanel)
{
    // Operand k holds k*10 plus the row, so traces have distinct values.
    WriteFileBytes(Csv, MadeRecording(AllOperandNames(), 20, [](int row, std::size_t k) {
                       return static_cast<unsigned>(k * 10 + static_cast<std::size_t>(row));
                   }));

    const std::string svg = Svg({"--kinds", GetParam().Kinds});

    std::set<std::string> strokes, swatches;
    // Traces are the paths of stroke width 1.5; legend swatches are the 14 by 4 rectangles.
    for (const TSvgElement& path : SvgElements(svg, "path"))
        if (SvgAttribute(path.Attributes, "stroke-width") == "1.5")
            strokes.insert(SvgAttribute(path.Attributes, "stroke"));
    std::size_t legend = 0;
    for (const TSvgElement& rect : SvgElements(svg, "rect"))
        if (SvgAttribute(rect.Attributes, "width") == "14" && SvgAttribute(rect.Attributes, "height") == "4") {
            ++legend;
            swatches.insert(SvgAttribute(rect.Attributes, "fill"));
        }
    // Sets drop repeats, so a reused stroke colour makes this fewer than the panel's traces.
    EXPECT_EQ(strokes.size(), GetParam().Traces);
    EXPECT_EQ(legend, GetParam().Traces);
    EXPECT_EQ(swatches, strokes);
}

// A recording of every operand has 16 counters and 48 constants.
INSTANTIATE_TEST_SUITE_P(Rows, ZelctlPlotColours,
                         testing::Values(TColourRow {"Counters", "C", 16}, TColourRow {"Constants", "K", 48}),
                         RowName());

struct TChoiceRow {
    std::string Name;
    std::vector<std::string> Args;
    std::vector<std::string> Headings;
};

class ZelctlPlotChoice : public ZelctlPlot, public testing::WithParamInterface<TChoiceRow> {};

TEST_P(ZelctlPlotChoice, ShowsTheOperandsChosen)
{
    WriteFileBytes(Csv, MadeRecording(AllOperandNames(), 20, [](int row, std::size_t) { return static_cast<unsigned>(row); }));
    EXPECT_EQ(Headings(Svg(GetParam().Args)), GetParam().Headings);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ZelctlPlotChoice,
    testing::Values(TChoiceRow {"Operands", {"--operands", "C05,i2,KT16"}, {"Eingänge (1)", "Zähler (1)", "Konstanten (1)"}},
                    TChoiceRow {"OperandsAndKinds", {"--kinds", "I,O", "--operands", "T03"},
                                {"Eingänge (32)", "Ausgänge (32)", "Timer in s (1)"}},
                    TChoiceRow {"Kinds", {"--kinds", "T,M"}, {"Merker (128)", "Timer in s (16)"}},
                    TChoiceRow {"Everything", {},
                                {"Eingänge (32)", "Ausgänge (32)", "Merker (128)", "Flags (32)", "Zähler (16)",
                                 "Timer in s (16)", "Konstanten (48)"}}),
    RowName());

struct TBadOperandRow {
    std::string Name;
    std::string Operands;
    std::string Named; // in the message
};

class ZelctlPlotBadOperands : public ZelctlPlot, public testing::WithParamInterface<TBadOperandRow> {};

TEST_P(ZelctlPlotBadOperands, AreAUsageErrorNamingThem)
{
    // Only I01 and C01 are recorded.
    WriteFileBytes(Csv, MadeRecording({"I01", "C01"}, 5, [](int, std::size_t) { return 1u; }));
    const TProgramRun run = Zelctl({"plot", Csv, "-o", Folder.Path("rec.svg"), "--operands", GetParam().Operands});
    // 64 is the usage-error status.
    EXPECT_EQ(run.ExitStatus, 64);
    EXPECT_NE(run.Err.find(GetParam().Named), std::string::npos) << run.Err;
    EXPECT_FALSE(fs::exists(Folder.Path("rec.svg")));
}

// C02 and M005 are operands but not recorded, so they give the "nicht in" message; a not-recorded
// list is named as typed, "c2, M5".
INSTANTIATE_TEST_SUITE_P(Rows, ZelctlPlotBadOperands,
                         testing::Values(TBadOperandRow {"NoOperand", "I01,X5", "\"X5\" ist kein Operand"},
                                         TBadOperandRow {"EmptyEntry", "I01,,C01", "\"\" ist kein Operand"},
                                         TBadOperandRow {"NumberZero", "C0", "\"C0\" ist kein Operand"},
                                         TBadOperandRow {"NotRecorded", "I01,C02,M005", "nicht in " },
                                         TBadOperandRow {"NotRecordedNamed", "c2,M5", ": c2, M5"}),
                         RowName());

// A recording of every operand of the default program, 20,000 rows of
// toggling states and running words: the picture fits a screen and its SVG
// stays small.
TEST_F(ZelctlPlot, TheDefaultPictureOfAFullRecordingFitsAScreen)
{
    // Operands 0 to 223 are states: the first 64 and every eighth toggle at differing periods, the
    // rest stay 0; 224 to 239 count up slowly, 240 to 255 wrap at 600+40n, the rest are fixed at
    // k*7.
    WriteFileBytes(Csv, MadeRecording(AllOperandNames(), 20000, [](int row, std::size_t k) {
                       if (k < 224)
                           return static_cast<unsigned>(k % 8 == 0 || k < 64 ? row / (7 * (k % 32) + 3) % 2 : 0);
                       const int n = static_cast<int>(k % 16) + 1;
                       if (k < 240)
                           return static_cast<unsigned>(row / n);
                       if (k < 256)
                           return static_cast<unsigned>(row / n % (600 + 40 * n));
                       return static_cast<unsigned>(k * 7);
                   }));

    const std::string svg = Svg();
    const TProgramRun png = Zelctl({"plot", Csv, "-o", Folder.Path("rec.png")});

    ASSERT_EQ(png.ExitStatus, 0) << png.Err;
    const QImage image(QString::fromStdString(Folder.Path("rec.png")));
    // The picture stays within 2400 by 1600 pixels yet is at least 1000 high.
    EXPECT_LE(image.width(), 2400);
    EXPECT_LE(image.height(), 1600);
    EXPECT_GE(image.height(), 1000) << "room for the lanes";
    // The SVG stays under 600 KiB despite 20,000 rows.
    EXPECT_LT(svg.size(), 600u * 1024);
    EXPECT_EQ(Headings(svg).size(), 7u);
    // Every step of the short path data stays on the picture.
    std::size_t points = 0;
    for (const TSvgElement& path : SvgElements(svg, "path"))
        for (const auto& line : SvgPathPolylines(SvgAttribute(path.Attributes, "d")))
            for (const auto& [x, y] : line) {
                ++points;
                // Every point read back from every path lies inside the picture; the first one
                // outside stops the test.
                ASSERT_TRUE(x >= 0 && x <= image.width() && y >= 0 && y <= image.height()) << x << ", " << y;
            }
    // Ensures the bounds check went through more than 10,000 points.
    EXPECT_GT(points, 10000u);
}

struct TEmptyRow {
    std::string Name;
    std::string Csv;
    std::string Picture;
    std::string Err; // after "zelctl: <csv>: "
};

class ZelctlPlotEmpty : public ZelctlPlot, public testing::WithParamInterface<TEmptyRow> {};

TEST_P(ZelctlPlotEmpty, IsADataErrorAndDrawsNothing)
{
    WriteFileBytes(Csv, GetParam().Csv);
    const TProgramRun run = Zelctl({"plot", Csv, "-o", Folder.Path(GetParam().Picture)});
    EXPECT_EQ(run.ExitStatus, 65);
    // Exit 65 is a data error; the message follows the file name.
    EXPECT_EQ(run.Err, "zelctl: " + Csv + ": " + GetParam().Err + "\n");
    EXPECT_FALSE(fs::exists(Folder.Path(GetParam().Picture)));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ZelctlPlotEmpty,
    testing::Values(TEmptyRow {"HeaderOnly", "timestamp,I01,C01\n", "rec.png", "keine Abfrage mit Werten, kein Bild geschrieben"},
                    TEmptyRow {"OnlyGaps", "timestamp,I01,C01\n2026-12-14T10:00:00.000Z,,\n2026-12-14T10:00:01.000Z,,\n",
                               "rec.svg", "keine Abfrage mit Werten (nur 2 Lücken), kein Bild geschrieben"}),
    RowName());

struct TSaveRow {
    std::string Name;
    std::string Picture; // in the folder
    int Error;
};

class ZelctlPlotSave : public ZelctlPlot, public testing::WithParamInterface<TSaveRow> {};

// A picture that cannot be saved says why, as the system does.
TEST_P(ZelctlPlotSave, FailureGivesTheSystemsReason)
{
    // A valid five-row recording, so only saving the picture can fail.
    WriteFileBytes(Csv, MadeRecording({"I01", "C01"}, 5, [](int row, std::size_t) { return static_cast<unsigned>(row % 2); }));
    const std::string picture = Folder.Path(GetParam().Picture);
    const TProgramRun run = Zelctl({"plot", Csv, "-o", picture});
    EXPECT_EQ(run.ExitStatus, 73);
    // Exit 73 and the system's text for the expected errno.
    EXPECT_EQ(run.Err, "zelctl: " + picture + ": " + std::strerror(GetParam().Error) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Rows, ZelctlPlotSave,
                         testing::Values(TSaveRow {"SvgInAMissingFolder", "missing/rec.svg", ENOENT},
                                         TSaveRow {"PngInAMissingFolder", "missing/rec.png", ENOENT},
                                         TSaveRow {"PngUnderAFile", "rec.csv/rec.png", ENOTDIR}),
                         RowName());

// Painting a PNG prints nothing and leaves nothing in the temporary folder,
// also where no runtime folder is set (as in a service or a container).
TEST_F(ZelctlPlot, APngLeavesNothingBehindAndPrintsNothing)
{
    WriteFileBytes(Csv, MadeRecording({"I01", "C01"}, 50, [](int row, std::size_t) { return static_cast<unsigned>(row % 3); }));
    const TTempFolder temporary;

    // env drops XDG_RUNTIME_DIR and points TMPDIR at a fresh folder, so anything left behind by
    // painting shows up in that folder.
    const TProgramRun run = RunProgram("/usr/bin/env", {"-u", "XDG_RUNTIME_DIR", "TMPDIR=" + temporary.Path(), Program,
                                                        "plot", Csv, "-o", Folder.Path("rec.png")},
                                       Folder.Path());

    EXPECT_EQ(run.ExitStatus, 0);
    EXPECT_EQ(run.Err, "");
    // Nothing left in TMPDIR after the PNG was painted.
    EXPECT_TRUE(fs::is_empty(temporary.Path()));
    EXPECT_FALSE(QImage(QString::fromStdString(Folder.Path("rec.png"))).isNull());
}

// Where the data says: I01 off in the first half of the time and on in the
// second, C01 counting up from 0 to 1000.
TEST_F(ZelctlPlot, ThePictureShowsTheTracesWhereTheDataSays)
{
    // I01 is on from row 500, O01 stays 0, C01 equals the row.
    WriteFileBytes(Csv, MadeRecording({"I01", "O01", "C01"}, 1001, [](int row, std::size_t k) {
                       return static_cast<unsigned>(k == 0 ? row >= 500 : k == 1 ? 0 : row);
                   }));
    const TProgramRun run = Zelctl({"plot", Csv, "-o", Folder.Path("rec.png"), "--kinds", "I,C"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const QImage image(QString::fromStdString(Folder.Path("rec.png")));
    const auto keep = [](const std::string& name) { return name != "O01"; };
    // The same data and scene the program drew, read in-process, with O01 dropped as --kinds I,C
    // drops it.
    const TPlotData data = TPlotDataReader(Csv, keep, {}).Read(PlotColumnCount(PlotDefaultWidth));
    const TPlotScene scene = BuildPlotScene(data, "");
    const TPlotFrame& frame = scene.Frame;

    // Equal sizes show the scene built here matches the one the program drew.
    ASSERT_EQ(image.size(), QSize(scene.Width, scene.Height));
    ASSERT_EQ(frame.Panels.size(), 2u) << "O01 is not chosen";
    const auto pixel = [&image](double x, double y) { return image.pixelColor(static_cast<int>(x), static_cast<int>(y)); };
    const auto colour = [](const TPlotColour& c) { return QColor(c.R, c.G, c.B); };
    const TPlotPanel& lanes = frame.Panels[0];
    // A quarter and three quarters of the way across the plot: I01 is off at the first, on at the
    // second.
    const double early = frame.Left + (frame.Right - frame.Left) / 4;
    const double late = frame.Left + 3 * (frame.Right - frame.Left) / 4;
    EXPECT_NE(pixel(early, lanes.LaneMiddle(0)), colour(lanes.Colours[0]));
    EXPECT_EQ(pixel(late, lanes.LaneMiddle(0)), colour(lanes.Colours[0]));
    // A sloping line is smoothed: its colour lies within a pixel of its middle.
    const auto near = [&image](double x, double y, const TPlotColour& c) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor p = image.pixelColor(static_cast<int>(x), static_cast<int>(y) + dy);
            // Counts as the colour when the red, green and blue differences sum to 150 or less in
            // any of the three rows around y.
            if (std::abs(p.red() - c.R) + std::abs(p.green() - c.G) + std::abs(p.blue() - c.B) <= 150)
                return true;
        }
        return false;
    };
    const TPlotPanel& counters = frame.Panels[1];
    // Row r lies at FirstMs + 100 r ms, mapped to its column and that column's x.
    const auto x = [&](int row) { return frame.ColumnX(data.Columns.ColumnOf(data.Columns.FirstMs() + 100 * row)); };
    EXPECT_TRUE(near(x(250), counters.Y(250), counters.Colours[0]));
    EXPECT_TRUE(near(x(750), counters.Y(750), counters.Colours[0]));
    // At row 750's x, row 250's height is far from the rising line.
    EXPECT_FALSE(near(x(750), counters.Y(250), counters.Colours[0]));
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
    // The message names the file and then the line.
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
    WriteFileBytes(Csv, MadeRecording({"I01", "O01", "C01"}, 1001, [](int, std::size_t) { return 1u; }) +
                            "2026-12-14T10:01:00.000Z,1,");
    const TProgramRun run = Zelctl({"plot", Csv, "-o", Folder.Path("rec.svg")});
    // The cut row is dropped with a warning; the run still succeeds.
    EXPECT_EQ(run.ExitStatus, 0);
    EXPECT_EQ(run.Err, "zelctl: " + Csv + ", Zeile 1003: unvollständige letzte Zeile übersprungen\n");
}

// A recording of the simulator's animated status block with every operand,
// plotted by default and kept for review in the build folder's screenshots/.
TEST_F(ZelctlPlot, ARecordingOfTheSimulatorPlots)
{
    TZELSimulator sim;
    // Records the simulator's status through its slave device into rec.csv until stopped.
    TBackgroundProgram record(Program, {"status", "--record", Csv, "--device", sim.SlavePath(), "--timeout", "1000"},
                              Folder.Path());
    // Waits for more than two rows spanning over 6 s; a file still missing or unreadable throws
    // EStatusRecording, which counts as not yet.
    ASSERT_TRUE(WaitUntil([&] {
        try {
            const auto times = ReadStatusRecording(Csv, KeepAll).TimesMs;
            return times.size() > 2 && times.back() - times.front() > 6000;
        } catch (const EStatusRecording&) {
            return false;
        }
    }));
    // SIGINT ends recording with status 0.
    EXPECT_EQ(record.Stop(SIGINT).ExitStatus, 0);

    QDir().mkpath(QStringLiteral(ZEL_SCREENSHOT_DIR));
    // The macro and the literal join into one path string.
    const std::string picture = ZEL_SCREENSHOT_DIR "/plot-default.png";
    const TProgramRun run = Zelctl({"plot", Csv, "-o", picture});

    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const QImage image(QString::fromStdString(picture));
    EXPECT_EQ(image.width(), PlotDefaultWidth);
    EXPECT_LE(image.height(), PlotMaxHeight);
    // Svg() plots the same recording again; every kind gives one of seven panels.
    EXPECT_EQ(Headings(Svg()).size(), 7u);
}

} // namespace
