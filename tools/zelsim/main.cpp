// zelsim: a ZEL controller on a pseudo-terminal, for working and testing
// without hardware. Prints the device path as its first line and serves until
// SIGINT, SIGTERM or SIGHUP.
#include "link/PortPaths.h"
#include "support/Exception.h"
#include "support/Paths.h"
#include "tools/zelsim/SimDeviceLink.h"
#include "tools/zelsim/SimListener.h"
#include "tools/zelsim/SimOptions.h"
#include "tools/zelsim/SimProgram.h"
#include "tools/zelsim/ZELSimulator.h"

#include <csignal>
#include <ctime>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace {

void PrintLine(const std::string& line)
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void Configure(TZELSimulator& simulator, const TSimOptions& options, const TZELImage& image)
{
    simulator.SetImage(image);
    if (options.State)
        simulator.SetStateByte(*options.State);
    if (options.Type)
        simulator.SetTypeText(*options.Type);
    if (options.Second)
        simulator.SetSecondText(*options.Second);
    simulator.SetPacing(options.Pacing);
    simulator.SetFault(options.Fault);
    simulator.SetDelay(options.DelayMs);
    if (options.Log)
        simulator.SetLogSink(PrintLine);
}

std::vector<std::unique_ptr<TSimDeviceLink>> MakeLinks(const TSimOptions& options, const std::string& device)
{
    std::vector<std::unique_ptr<TSimDeviceLink>> links;
    if (options.Port) {
        if (const std::optional<std::string> failure = CreateSettingsFolder(InstallationFolder()))
            throw Exception(*failure);
        links.push_back(std::make_unique<TSimDeviceLink>(ComPortEntry(*options.Port), device,
                                                         ComPortName(*options.Port), options.Force));
    }
    if (!options.LinkPath.empty())
        links.push_back(std::make_unique<TSimDeviceLink>(options.LinkPath, device, options.LinkPath, options.Force));
    return links;
}

// Serves until a stop signal comes; after a hang-up fault it starts again on
// a fresh pseudo-terminal, prints its path and moves the links and the
// listener to it.
void Serve(TZELSimulator& simulator, const std::vector<std::unique_ptr<TSimDeviceLink>>& links,
           TSimListener* listener, const sigset_t& stopSignals)
{
    const timespec poll {0, 200000000};
    while (sigtimedwait(&stopSignals, nullptr, &poll) < 0) {
        if (!simulator.HungUp())
            continue;
        simulator.Reopen();
        for (const auto& link : links)
            link->Retarget(simulator.SlavePath());
        if (listener)
            listener->Retarget(simulator.SlavePath());
        PrintLine(simulator.SlavePath());
    }
}

// Blocked from the start, before any thread exists, so that only
// sigtimedwait sees them: a stop signal during start-up ends the simulator
// cleanly as soon as it serves.
sigset_t BlockStopSignals()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    return stopSignals;
}

} // namespace

int main(int argc, char** argv)
{
    const sigset_t stopSignals = BlockStopSignals();
    TSimOptions options;
    std::string error;
    if (!ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "zelsim: %s\n%sHilfe: zelsim --help\n", error.c_str(), SimUsage);
        return 2;
    }
    if (options.Help || options.Version) {
        std::fputs(options.Help ? SimHelp : "zelsim " ZEL_VERSION "\n", stdout);
        return 0;
    }
    TZELImage image {};
    if (!SimStartImage(options, image, error)) {
        std::fprintf(stderr, "zelsim: %s\n", error.c_str());
        return 2;
    }
    try {
        TZELSimulator simulator;
        Configure(simulator, options, image);
        // Listening comes first: when the address is taken, nothing has been
        // printed or linked that a caller could take for a running simulator.
        std::unique_ptr<TSimListener> listener;
        if (options.Listen)
            listener = std::make_unique<TSimListener>(*options.Listen, simulator.SlavePath());
        const auto links = MakeLinks(options, simulator.SlavePath());
        PrintLine(simulator.SlavePath());
        if (listener)
            PrintLine(listener->Name());
        Serve(simulator, links, listener.get(), stopSignals);
        simulator.Stop();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "zelsim: %s\n", failure.what());
        return 1;
    }
    return 0;
}
