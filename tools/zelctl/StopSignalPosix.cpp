#include "tools/zelctl/StopSignal.h"

#include "tools/zelctl/detail/StopSignalPlatform.h"

#include "link/LinkInterrupt.h"

#include <csignal>

namespace {

constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// A network port's wait in flight ends at once.
void OnStopSignal(int signal)
{
    NoteStopSignal(signal);
    InterruptLinkWaits();
}

} // namespace

// Without SA_RESTART, so that a blocking call returns to a loop that looks.
// A signal ignored from the start (nohup) stays ignored.
void InstallStopHandler()
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : StopSignals) {
        struct sigaction inherited {};
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

bool IsBrokenPipe(int signal)
{
    return signal == SIGPIPE;
}
