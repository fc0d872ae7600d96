#pragma once

#include "link/LineSettings.h"

#include <cstdint>
#include <string>

// NotSerial: something stands at the name, but no serial port (a file, a
// folder, a device that is no terminal such as /dev/null).
enum class TPortState { Available, Missing, InUse, NoPermission, NotSerial };

// Where the bytes of a TComPort go. TComPort keeps the object's state, checks
// and exceptions for closed and open ports and the argument checks; a backend
// only moves bytes. Read and write failures raise EReadError and EWriteError
// with the port's texts and, where there is one, the system's error number.
class TPortBackend {
public:
    virtual ~TPortBackend() = default;

    // Opens the device for exclusive use; anything but Available means it
    // stays closed and tells why.
    virtual TPortState Open(const std::string& device) = 0;
    // Raw bytes, parity checking, no flow control, DTR and RTS inactive; the
    // line fields stay as they are. Failure leaves the device open.
    virtual void Prepare() = 0;
    // Closed afterwards in every case; a failed close raises EOSError.
    virtual void Close() = 0;

    // Each reads the line state, changes its one field and writes it back; a
    // value the device cannot hold raises EInvalidParameter.
    virtual void SetBaudRate(int32_t bitsPerSecond) = 0;
    virtual void SetByteSize(uint8_t dataBits) = 0;
    virtual void SetStopBits(TStopBits stopBits) = 0;
    virtual void SetParity(TParity parity) = 0;
    // Asks the driver for receive and transmit buffers of these sizes; only
    // Windows drivers take them, elsewhere there is nothing to ask.
    virtual void SetQueueSizes(int32_t /*inSize*/, int32_t /*outSize*/) {}
    // Waits at most timeoutMs in total for count bytes (count >= 0); returns
    // how many arrived. A failed or hung-up device raises EReadError.
    virtual int32_t Read(void* buffer, int32_t count, int32_t timeoutMs) = 0;
    // Returns when every byte is out of the driver (count >= 0).
    virtual void Write(const void* buffer, int32_t count) = 0;
    // Drops whatever arrived and was not read yet.
    virtual void DiscardInput() = 0;
    // Why the last Open failed or the connection broke, when the backend
    // knows more than its state tells (a network server's refusal); "" else.
    virtual std::string FailureReason() const { return std::string(); }
};
