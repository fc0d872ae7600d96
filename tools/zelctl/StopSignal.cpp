#include "StopSignal.h"

#include "StopSignalPlatform.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t Received = 0;

} // namespace

void NoteStopSignal(int signal)
{
    Received = signal;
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
