/*
 * Keeps the number of the last stop signal in a flag that the platform handler writes and the
 * command loop reads. RequestStop records SIGINT like Ctrl+C, and the exit status and stop text
 * are both derived from the stored number.
 */
#include "tools/zelctl/StopSignal.h"

#include "tools/zelctl/detail/StopSignalPlatform.h"

#include <csignal>

namespace {

// volatile sig_atomic_t is the type a signal handler may write and the main flow read.
volatile std::sig_atomic_t Received = 0;

} // namespace

void NoteStopSignal(int signal)
{
    Received = signal;
}

void RequestStop()
{
    NoteStopSignal(SIGINT);
}

int StopSignal()
{
    return Received;
}

int TakeStopSignal()
{
    const int signal = Received;
    Received = 0;
    return signal;
}

int ExitStatusAfterStop(int status)
{
    const int signal = StopSignal();
    // SIGINT (2) gives 128 + 2 = 130; with no signal, the command's own status is kept.
    return signal != 0 ? 128 + signal : status;
}

std::string StopText()
{
    const int signal = StopSignal();
    if (signal == 0 || IsBrokenPipe(signal))
        return "";
    return "Abgebrochen durch Signal " + std::to_string(signal) + ".";
}
