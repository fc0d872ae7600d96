#pragma once

#include "link/PortBackend.h"

#include <string>

// A serial device of the system through termios. Exclusive use is claimed
// three ways, so that other serial programs see it: flock, a UUCP lock file
// and the terminal's exclusive mode.
class TTermiosPortBackend : public TPortBackend {
public:
    TTermiosPortBackend() = default;
    ~TTermiosPortBackend() override;
    TTermiosPortBackend(const TTermiosPortBackend&) = delete;
    TTermiosPortBackend& operator=(const TTermiosPortBackend&) = delete;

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

private:
    int FFd = -1;
    std::string FLockFile; // our own lock file, removed again on close
};
