#pragma once

#include "link/PortBackend.h"

#include <string>

// A COM port of Windows through the comm-device calls, opened for exclusive
// use (share mode 0). The read time-out is handed to the driver only when it
// differs from the one set last.
class TWin32PortBackend : public TPortBackend {
public:
    TWin32PortBackend();
    ~TWin32PortBackend() override;
    TWin32PortBackend(const TWin32PortBackend&) = delete;
    TWin32PortBackend& operator=(const TWin32PortBackend&) = delete;

    TPortState Open(const std::string& device) override;
    void Prepare() override;
    void Close() override;
    void SetBaudRate(int32_t bitsPerSecond) override;
    void SetByteSize(uint8_t dataBits) override;
    void SetStopBits(TStopBits stopBits) override;
    void SetParity(TParity parity) override;
    void SetQueueSizes(int32_t inSize, int32_t outSize) override;
    int32_t Read(void* buffer, int32_t count, int32_t timeoutMs) override;
    void Write(const void* buffer, int32_t count) override;
    void DiscardInput() override;

private:
    void* FHandle;      // a HANDLE; INVALID_HANDLE_VALUE while closed
    int32_t FTimeoutMs; // the driver's read time-out; -1 when none was set yet
};
