/*
 * Exercises TPortSelection against a test installation whose COM ports are links to
 * pseudo-terminals or to the controller simulator. A scripted UI records error messages and change
 * notices and queues posted tasks. The test thread runs those tasks with RunPosted in place of the
 * window's thread, so probe answers reach the rows only as those tasks are run. The tests cover
 * listing and preselection, choosing a row, linking a newly found device as a port, a link that
 * cannot be made, probing each device once, answers arriving after the selection is gone, and the
 * info line for a port in use that is missing or held.
 */
#include "commands/PortSelection.h"
#include "link/ComPort.h"
#include "tests/common/PseudoTerminal.h"
#include "tests/common/RowName.h"
#include "tests/common/SimInstallation.h"
#include "tests/common/WaitUntil.h"
#include "tools/zelsim/ZELSimulator.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The window's side: messages written down, and the probes' answers queued
// until the test's thread, the window's, runs them.
class TScriptedPortSelectionUI : public TPortSelectionUI {
public:
    std::vector<std::string> Errors;
    int Changes = 0;

    void ShowPortError(const std::string& text) override { Errors.push_back(text); }
    void ControllersChanged() override { ++Changes; }
    // Post may be called from probe threads while the test thread drains the queue, so both sides
    // take the mutex.
    void Post(std::function<void()> task) override
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FTasks.push_back(std::move(task));
    }

    // Runs what has been posted so far; how many tasks that were.
    std::size_t RunPosted()
    {
        // The queue is swapped out under the lock and run without it. A task that posts again
        // therefore neither deadlocks nor runs in this round; it waits for the next RunPosted.
        std::deque<std::function<void()>> tasks;
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            tasks.swap(FTasks);
        }
        for (const auto& task : tasks)
            task();
        return tasks.size();
    }

private:
    std::mutex FMutex;
    std::deque<std::function<void()>> FTasks;
};

using TNames = std::vector<std::string>;

TNames Names(const TPortSelection& selection)
{
    TNames names;
    for (const TPortRow& row : selection.Rows())
        names.push_back(row.Name);
    return names;
}

TNames Controllers(const TPortSelection& selection)
{
    TNames controllers;
    for (const TPortRow& row : selection.Rows())
        controllers.push_back(row.Controller);
    return controllers;
}

class PortSelectionTest : public testing::Test {
protected:
    TSimInstallation Installation;
    TPseudoTerminal Terminal1;
    TPseudoTerminal Terminal3;
    TScriptedPortSelectionUI UI;
};

TEST_F(PortSelectionTest, ListsThePortsThatCanBeOpenedWithThePortInUsePreselected)
{
    // Only COM1 and COM3 lead to devices, and the port in use is 3, so the second row is
    // preselected.
    Installation.LinkPort(1, Terminal1.SlavePath());
    Installation.LinkPort(3, Terminal3.SlavePath());
    TPortSelection selection(UI, 3);

    EXPECT_EQ(Names(selection), (TNames {"COM1", "COM3"}));
    EXPECT_EQ(selection.Rows()[1].DeviceText, Terminal3.SlavePath());
    EXPECT_EQ(selection.Preselected(), 1);
    EXPECT_EQ(selection.InfoLines(1), TNames {"Gerät: " + Terminal3.SlavePath()});
    EXPECT_EQ(selection.InfoLines(0), TNames {"Gerät: " + Terminal1.SlavePath()});
    EXPECT_TRUE(selection.Choose(0));
    EXPECT_EQ(selection.PortNumber(), 1);
    EXPECT_TRUE(UI.Errors.empty());
}

TEST_F(PortSelectionTest, OKWithoutARowTellsWhyAndKeepsThePort)
{
    // Port 5 is not among the rows, so nothing is preselected. Choosing no row is refused with a
    // message, and the port number stays 5.
    Installation.LinkPort(2, Terminal1.SlavePath());
    TPortSelection selection(UI, 5);

    EXPECT_EQ(selection.Preselected(), -1);
    EXPECT_FALSE(selection.Choose(-1));
    EXPECT_EQ(UI.Errors, TNames {"Es muss eine Schnittstelle ausgewählt sein!"});
    EXPECT_EQ(selection.PortNumber(), 5);
}

// A device found that no port leads to is offered as the port in use, which
// is missing now; choosing it links that port to it.
TEST_F(PortSelectionTest, ChoosingAFoundDeviceLinksItAsThePortInUse)
{
    Installation.LinkPort(1, Terminal1.SlavePath());
    const std::string adapter = Installation.AddSerialDevice("serial/by-id/usb-ZEL_Adapter-if00", Terminal3.SlavePath());
    // This device is the one COM1 already leads to, so it gets no row of its own; only the adapter
    // is offered, under the port in use, 4.
    Installation.AddSerialDevice("ttyUSB0", Terminal1.SlavePath()); // COM1 already
    TPortSelection selection(UI, 4);

    EXPECT_EQ(Names(selection), (TNames {"COM1", "COM4 (neu)"}));
    EXPECT_EQ(selection.Rows()[1].DeviceText, adapter);
    EXPECT_EQ(selection.Preselected(), -1) << "the new port is no port in use yet";
    EXPECT_EQ(selection.InfoLines(1), TNames {"Neuer Link auf " + adapter});
    EXPECT_TRUE(selection.Choose(1));
    EXPECT_EQ(selection.PortNumber(), 4);
    // Choosing the new row creates ports/COM4 as a link to the adapter.
    EXPECT_EQ(std::filesystem::read_symlink(Installation.Path("ports/COM4")), adapter);
}

TEST_F(PortSelectionTest, ALinkThatCannotBeMadeIsReportedAndNothingIsChosen)
{
    const std::string adapter = Installation.AddSerialDevice("ttyUSB0", Terminal3.SlavePath());
    // A regular file now sits where the COM4 link would go, so making the link fails with
    // file_exists. The message joins the two parts with a carriage return, and the file is left as
    // it was.
    std::filesystem::remove(Installation.Path("ports/COM4"));
    std::ofstream(Installation.Path("ports/COM4")) << "not a link";
    TPortSelection selection(UI, 4);
    ASSERT_EQ(Names(selection).back(), "COM4 (neu)");

    EXPECT_FALSE(selection.Choose(static_cast<int>(selection.Rows().size()) - 1));
    EXPECT_EQ(UI.Errors, TNames {"COM4 konnte nicht mit " + adapter + " verbunden werden:\r" +
                                 std::make_error_code(std::errc::file_exists).message()});
    EXPECT_EQ(selection.PortNumber(), 4);
    EXPECT_TRUE(std::filesystem::is_regular_file(Installation.Path("ports/COM4")));
}

// Each listed device is asked once, all at once; each answer fills in its
// row as it comes in on the window's thread.
TEST_F(PortSelectionTest, ProbeAsksEachDeviceOnceAndShowsEachAnswer)
{
    // COM1 is a plain terminal that never answers and so ends as "keine", while COM2 is the
    // simulator. The change count is one for the probe's start plus one for each answer: 3 in all.
    TZELSimulator sim;
    sim.SetPacing(false);
    sim.SetTypeText("ZEL-64/N  V9.52");
    Installation.LinkPort(1, Terminal1.SlavePath());
    Installation.LinkPort(2, sim.SlavePath());
    TPortSelection selection(UI, 2);

    selection.Probe();
    EXPECT_TRUE(selection.Probing());
    EXPECT_EQ(UI.Changes, 1);
    EXPECT_EQ(Controllers(selection), (TNames {"sucht …", "sucht …"}));
    EXPECT_EQ(selection.InfoLines(1), (TNames {"Gerät: " + sim.SlavePath(), "Steuerung: sucht …"}));
    std::size_t answers = 0;
    EXPECT_TRUE(WaitUntil([&] {
        answers += UI.RunPosted();
        return !selection.Probing();
    }));

    EXPECT_EQ(answers, 2u);
    EXPECT_EQ(UI.Changes, 3);
    EXPECT_EQ(Controllers(selection), (TNames {"keine", "ZEL-64/N  V9.52"}));
    EXPECT_EQ(selection.InfoLines(1), (TNames {"Gerät: " + sim.SlavePath(), "Steuerung: ZEL-64/N  V9.52"}));
    EXPECT_EQ(sim.Transactions().size(), 1u) << "one identity request, nothing else";
    // The plain terminal received exactly one byte, the identity request.
    EXPECT_EQ(Terminal1.Written(), std::string(1, ZELByte::IdentityRequest));
}

// An answer that comes in after the window has gone reaches no selection.
TEST_F(PortSelectionTest, AnswersAfterTheSelectionHasGoneAreDropped)
{
    Installation.LinkPort(1, Terminal1.SlavePath());
    {
        TPortSelection selection(UI, 1);
        selection.Probe();
    } // waits for the probe, whose answer is posted but not yet run
    // The one posted answer still runs, but the change count stays at the single notice sent when
    // probing began.
    EXPECT_EQ(UI.RunPosted(), 1u);
    EXPECT_EQ(UI.Changes, 1) << "only the probe's start";
}

// The port in use cannot be chosen now: the line below the list says why.
struct TGonePortRow {
    std::string Name;
    bool Held;          // the device is there, held by another
    std::string Reason; // how the line ends
};

class PortSelectionGonePort : public PortSelectionTest, public testing::WithParamInterface<TGonePortRow> {};

TEST_P(PortSelectionGonePort, TheInfoLineSaysWhyThePortInUseIsMissing)
{
    Installation.LinkPort(2, Terminal1.SlavePath());
    // For the held case, the port leads to a real terminal that a second TComPort holds open.
    // Otherwise the link points to a path where nothing exists.
    const std::string device = GetParam().Held ? Terminal3.SlavePath() : Installation.Path("missing-device");
    Installation.LinkPort(5, device);
    TComPort holder;
    if (GetParam().Held) {
        holder.SetPortNumber(5);
        holder.Open();
    }
    TPortSelection selection(UI, 5);

    EXPECT_EQ(Names(selection), TNames {"COM2"});
    // With no row selected, the info line explains why the port in use is missing. rfind with
    // position 0 tests that the line starts with the expected text.
    const TNames lines = selection.InfoLines(-1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("COM5: " + device + " – " + GetParam().Reason, 0), 0u) << lines[0];
    if (GetParam().Held)
        holder.Close();
}

INSTANTIATE_TEST_SUITE_P(States, PortSelectionGonePort,
                         testing::Values(TGonePortRow {"Missing", false, "fehlt"},
                                         TGonePortRow {"Held", true, "belegt"}),
                         RowName());

} // namespace
