#pragma once

#include "link/PortBackend.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// A port in memory for tests and fuzzing: the caller queues what the
// controller sends and finds what the PC wrote. Queued bytes are still on
// their way: they arrive as they are read, so DiscardInput drops only the
// bytes queued as already waiting. Nothing else will arrive, so a read that
// finds too few bytes returns at once, as if its time-out had run out. After
// HangUp, reads that find the queue empty and all writes fail as on a
// hung-up device.
class TMemoryPortBackend : public TPortBackend {
public:
    // The line settings made, each empty until it is set.
    struct TLine {
        std::optional<int32_t> BaudRate;
        std::optional<uint8_t> ByteSize;
        std::optional<TStopBits> StopBits;
        std::optional<TParity> Parity;
    };

    TPortState Open(const std::string& device) override;
    void Prepare() override;
    void Close() override;
    void SetBaudRate(int32_t bitsPerSecond) override;
    void SetByteSize(uint8_t dataBits) override;
    void SetStopBits(TStopBits stopBits) override;
    void SetParity(TParity parity) override;
    int32_t Read(void* buffer, int32_t count, int32_t timeoutMs) override;
    void Write(const void* buffer, int32_t count) override;
    void DiscardInput() override;

    void Queue(const std::vector<uint8_t>& bytes);
    void Queue(const uint8_t* bytes, std::size_t count);
    // Bytes on the line before anything queued, which a discard drops.
    void QueueWaiting(const std::vector<uint8_t>& bytes);
    void HangUp();

    bool IsOpen() const { return FOpen; }
    // The device named at the last Open.
    const std::string& Device() const { return FDevice; }
    // Every byte written since construction or the last TakeWritten.
    std::vector<uint8_t> TakeWritten();
    const TLine& Line() const { return FLine; }
    // The time-out of every read since construction, in order.
    const std::vector<int32_t>& ReadTimeouts() const { return FReadTimeouts; }

private:
    bool FOpen = false;
    bool FHungUp = false;
    std::string FDevice;
    std::deque<uint8_t> FInput;
    std::size_t FWaiting = 0; // the first bytes of FInput, already waiting
    std::vector<uint8_t> FWritten;
    TLine FLine;
    std::vector<int32_t> FReadTimeouts;
};
