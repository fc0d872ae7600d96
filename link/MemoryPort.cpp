/*
 * Serves TPortBackend's calls from memory. Open and Close only flip FOpen, the Set calls record
 * into FLine, Read takes from FInput and logs its time-out, and Write appends to FWritten. The
 * first FWaiting bytes of FInput are the ones DiscardInput may drop, and Read and QueueWaiting
 * keep that count in step.
 */
#include "link/MemoryPort.h"

#include "link/PortErrors.h"

#include <algorithm>
#include <cerrno>
#include <utility>

// A second open of the same object is refused, as a device in exclusive use is.
TPortState TMemoryPortBackend::Open(const std::string& device)
{
    if (FOpen)
        return TPortState::InUse;
    FOpen = true;
    FDevice = device;
    return TPortState::Available;
}

void TMemoryPortBackend::Prepare() {}

void TMemoryPortBackend::Close()
{
    FOpen = false;
}

void TMemoryPortBackend::SetBaudRate(int32_t bitsPerSecond)
{
    FLine.BaudRate = bitsPerSecond;
}

void TMemoryPortBackend::SetByteSize(uint8_t dataBits)
{
    FLine.ByteSize = dataBits;
}

void TMemoryPortBackend::SetStopBits(TStopBits stopBits)
{
    FLine.StopBits = stopBits;
}

void TMemoryPortBackend::SetParity(TParity parity)
{
    FLine.Parity = parity;
}

int32_t TMemoryPortBackend::Read(void* buffer, int32_t count, int32_t timeoutMs)
{
    FReadTimeouts.push_back(timeoutMs);
    // Takes what is queued, up to count, without waiting: with 3 bytes queued, a read of 5 returns
    // 3.
    const auto taken = std::min<std::size_t>(static_cast<std::size_t>(count), FInput.size());
    // Only an empty queue fails after a hang-up; bytes still queued are delivered first.
    if (taken == 0 && count > 0 && FHungUp)
        throw EReadError(ComPortReadErrorText, EIO);
    std::copy_n(FInput.begin(), taken, static_cast<uint8_t*>(buffer));
    FInput.erase(FInput.begin(), FInput.begin() + static_cast<std::ptrdiff_t>(taken));
    // Reads take from the front, where the waiting bytes sit, so the waiting count shrinks by the
    // same number, never below zero.
    FWaiting -= std::min(FWaiting, taken);
    return static_cast<int32_t>(taken);
}

void TMemoryPortBackend::Write(const void* buffer, int32_t count)
{
    if (FHungUp)
        throw EWriteError(ComPortWriteErrorText, EIO);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    FWritten.insert(FWritten.end(), bytes, bytes + count);
}

void TMemoryPortBackend::DiscardInput()
{
    FInput.erase(FInput.begin(), FInput.begin() + static_cast<std::ptrdiff_t>(FWaiting));
    FWaiting = 0;
}

void TMemoryPortBackend::Queue(const std::vector<uint8_t>& bytes)
{
    Queue(bytes.data(), bytes.size());
}

void TMemoryPortBackend::Queue(const uint8_t* bytes, std::size_t count)
{
    FInput.insert(FInput.end(), bytes, bytes + count);
}

void TMemoryPortBackend::QueueWaiting(const std::vector<uint8_t>& bytes)
{
    // New waiting bytes go after those already waiting and before the ones added by Queue, so the
    // waiting part stays at the front.
    FInput.insert(FInput.begin() + static_cast<std::ptrdiff_t>(FWaiting), bytes.begin(), bytes.end());
    FWaiting += bytes.size();
}

void TMemoryPortBackend::HangUp()
{
    FHungUp = true;
}

std::vector<uint8_t> TMemoryPortBackend::TakeWritten()
{
    return std::exchange(FWritten, {});
}
