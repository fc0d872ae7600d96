#pragma once

#include "PortBackend.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// A port in memory for tests and fuzzing: the caller queues what the
// controller sends and finds what the PC wrote. Nothing else will arrive, so
// a read that finds too few bytes returns at once, as if its time-out had run
// out. After HangUp, reads that find the queue empty and all writes fail as
// on a hung-up device.
class TMemoryPortBackend : public TPortBackend {
public:
    TPortState Open(const std::string& device) override;
    void Prepare() override;
    void Close() override;
    void SetLineField(TLineField field, int32_t value) override;
    int32_t Read(void* buffer, int32_t count, int32_t timeoutMs) override;
    void Write(const void* buffer, int32_t count) override;
    void DiscardInput() override;

    void Queue(const std::vector<uint8_t>& bytes);
    void Queue(const uint8_t* bytes, std::size_t count);
    void HangUp();

    bool IsOpen() const { return FOpen; }
    // The device named at the last Open.
    const std::string& Device() const { return FDevice; }
    // Every byte written since construction or the last TakeWritten.
    std::vector<uint8_t> TakeWritten();
    int32_t LineField(TLineField field) const;
    int32_t LastReadTimeout() const { return FLastReadTimeout; }
    // Queued bytes that were discarded and not read.
    std::size_t DiscardedCount() const { return FDiscarded; }

private:
    bool FOpen = false;
    bool FHungUp = false;
    std::string FDevice;
    std::deque<uint8_t> FInput;
    std::vector<uint8_t> FWritten;
    std::array<int32_t, 4> FLineFields {};
    int32_t FLastReadTimeout = 0;
    std::size_t FDiscarded = 0;
};
