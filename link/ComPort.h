#pragma once

#include "link/PortBackend.h"
#include "link/PortErrors.h"
#include "link/PortPaths.h"

#include <cstdint>
#include <memory>
#include <string>

// A device as an Open found it: the name it was chosen by ("COMn", or the
// device named instead of a port), the device opened, and where its links led
// (DeviceTarget).
struct TOpenedDevice {
    std::string Name;
    std::string Device;
    std::string Target;
};

// One serial port as a blocking byte channel with a total read time-out. The
// port is opened for exclusive use; line settings are read from the device,
// changed one field at a time and written back. The bytes go through a
// backend: the one chosen by the device's name unless another one is set.
class TComPort {
public:
    TComPort();
    virtual ~TComPort();
    TComPort(const TComPort&) = delete;
    TComPort& operator=(const TComPort&) = delete;

    bool IsOpen() const;
    int32_t PortNumber() const;
    // Raises EComPortOpen while open; no range check.
    void SetPortNumber(int32_t n);
    // Device to open instead of the normal mapping of COMn; "" restores it.
    void SetDevicePath(const std::string& path);
    // The device Open uses: the one set with SetDevicePath, else that of COMn.
    std::string Device() const;
    // The device of the last Open as it was then, kept after Close: a link
    // that has gone or changed since does not change it. Before any Open,
    // the device an Open would use now.
    TOpenedDevice OpenedDevice() const;
    // What the last Open found the device to be (Available before any Open).
    TPortState LastOpenState() const;
    // Why the last Open failed or the last link broke, as far as the backend
    // knows more than LastOpenState ("" else); kept after Close.
    const std::string& LastFailureReason() const;
    // Backend used from the next Open on; nullptr lets each Open choose by the
    // device (MakePortBackend). Raises EComPortOpen while open.
    void SetBackend(std::shared_ptr<TPortBackend> backend);

    virtual void Open();
    virtual void Close();

    void SetBaudRate(int32_t bitsPerSecond);
    void SetByteSize(uint8_t dataBits);
    void SetStopBits(TStopBits stopBits);
    void SetParity(TParity parity);
    void SetReadTimeout(int32_t ms);
    void SetInQueueSize(int32_t size);
    void SetOutQueueSize(int32_t size);
    int32_t ReadTimeout() const;
    int32_t InQueueSize() const;
    int32_t OutQueueSize() const;

    // Waits at most ReadTimeout ms in total; returns the number of bytes that
    // arrived (count when all did). A failed or hung-up device raises EReadError.
    int32_t Read(void* buffer, int32_t count);
    // Returns when every byte is out of the driver; failure raises EWriteError.
    void Write(const void* buffer, int32_t count);
    // Drops input that arrived and was not read yet.
    void DiscardInput();

private:
    void RequireOpen() const;
    TOpenedDevice DescribeDevice() const;

    std::shared_ptr<TPortBackend> FBackend;     // the one set, or none
    std::shared_ptr<TPortBackend> FOpenBackend; // the open port's; none while closed
    TPortState FLastOpenState;
    TOpenedDevice FOpened; // empty before the first Open
    std::string FLastFailureReason;
    int32_t FPortNumber;
    std::string FDevicePath;
    int32_t FReadTimeout;
    int32_t FInQueueSize;
    int32_t FOutQueueSize;
};

// True when COMn can be opened right now (opened the same way and closed at once).
bool ComPortExists(int32_t n);

// Why COMn can or cannot be opened right now. A network port is not
// connected to for this: it counts as available.
TPortState ProbeComPort(int32_t n);
// The same for a device named directly.
TPortState ProbePortDevice(const std::string& device);
