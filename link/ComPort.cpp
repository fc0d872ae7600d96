/*
 * Wraps one port backend behind open/closed state. Open takes the backend set with SetBackend or
 * makes one for the device, records the open state and failure reason, and keeps the backend only
 * when it reports Available; it then prepares it and sets the queue sizes and read time-out. While
 * open, the port number, device path and backend cannot change; every I/O and line setting needs
 * an open port and goes to the open backend.
 */
#include "link/ComPort.h"

#include "link/detail/PortBackendFactory.h"
#include "link/NetworkName.h"

TComPort::TComPort()
    : FLastOpenState(TPortState::Available), FPortNumber(1), FReadTimeout(0), FInQueueSize(0), FOutQueueSize(0)
{
}

TComPort::~TComPort()
{
    // Close would raise EComPortNotOpen on a closed port, so it is called only when open.
    if (!IsOpen())
        return;
    try {
        Close();
    } catch (const Exception&) {
        // Nothing can be reported from a destructor; the handle is gone anyway.
    }
}

bool TComPort::IsOpen() const
{
    return FOpenBackend != nullptr;
}

int32_t TComPort::PortNumber() const
{
    return FPortNumber;
}

void TComPort::SetPortNumber(int32_t n)
{
    if (IsOpen())
        throw EComPortOpen();
    FPortNumber = n;
}

void TComPort::SetDevicePath(const std::string& path)
{
    if (IsOpen())
        throw EComPortOpen();
    FDevicePath = path;
}

std::string TComPort::Device() const
{
    return FDevicePath.empty() ? ComPortDevice(FPortNumber) : FDevicePath;
}

TOpenedDevice TComPort::DescribeDevice() const
{
    const std::string device = Device();
    // A path that names COMn's own device is still reported by the port's name, e.g. "COMn" rather
    // than the path.
    const bool viaPort = FDevicePath.empty() || device == ComPortDevice(FPortNumber);
    return {viaPort ? ComPortName(FPortNumber) : device, device, DeviceTarget(device)};
}

TOpenedDevice TComPort::OpenedDevice() const
{
    return FOpened.Device.empty() ? DescribeDevice() : FOpened;
}

TPortState TComPort::LastOpenState() const
{
    return FLastOpenState;
}

const std::string& TComPort::LastFailureReason() const
{
    return FLastFailureReason;
}

void TComPort::SetBackend(std::shared_ptr<TPortBackend> backend)
{
    if (IsOpen())
        throw EComPortOpen();
    FBackend = std::move(backend);
}

void TComPort::RequireOpen() const
{
    if (!IsOpen())
        throw EComPortNotOpen();
}

void TComPort::Open()
{
    if (IsOpen())
        throw EComPortOpen();
    // Set before the backend opens, so OpenedDevice describes this attempt even after a failed
    // Open.
    FOpened = DescribeDevice();
    const std::string& device = FOpened.Device;
    std::shared_ptr<TPortBackend> backend = FBackend ? FBackend : MakePortBackend(device);
    FLastOpenState = backend->Open(device);
    FLastFailureReason = backend->FailureReason();
    // On failure FOpenBackend stays empty, so the port stays closed while the state and reason
    // remain readable.
    if (FLastOpenState != TPortState::Available)
        throw ECouldNotOpenComPort();
    FOpenBackend = std::move(backend);
    FOpenBackend->Prepare();
    FInQueueSize = 1024;
    FOutQueueSize = 1024;
    // Must follow setting FOpenBackend, since SetReadTimeout raises EComPortNotOpen on a closed
    // port.
    SetReadTimeout(500);
}

void TComPort::Close()
{
    RequireOpen();
    // Moving the backend out first makes the port count as closed even if the backend's Close
    // throws; the reason is read before closing.
    const std::shared_ptr<TPortBackend> backend = std::move(FOpenBackend);
    FLastFailureReason = backend->FailureReason();
    backend->Close();
}

void TComPort::SetBaudRate(int32_t bitsPerSecond)
{
    RequireOpen();
    FOpenBackend->SetBaudRate(bitsPerSecond);
}

void TComPort::SetByteSize(uint8_t dataBits)
{
    RequireOpen();
    FOpenBackend->SetByteSize(dataBits);
}

void TComPort::SetStopBits(TStopBits stopBits)
{
    RequireOpen();
    FOpenBackend->SetStopBits(stopBits);
}

void TComPort::SetParity(TParity parity)
{
    RequireOpen();
    FOpenBackend->SetParity(parity);
}

// A negative time-out cannot be set: reads would never return.
void TComPort::SetReadTimeout(int32_t ms)
{
    RequireOpen();
    if (ms < 0)
        throw EInvalidParameter();
    // Kept here only and handed to the backend on each Read.
    FReadTimeout = ms;
}

void TComPort::SetInQueueSize(int32_t size)
{
    RequireOpen();
    // Both sizes go to the backend together; the field changes only after the backend takes them.
    FOpenBackend->SetQueueSizes(size, FOutQueueSize);
    FInQueueSize = size;
}

void TComPort::SetOutQueueSize(int32_t size)
{
    RequireOpen();
    FOpenBackend->SetQueueSizes(FInQueueSize, size);
    FOutQueueSize = size;
}

int32_t TComPort::ReadTimeout() const
{
    return FReadTimeout;
}

int32_t TComPort::InQueueSize() const
{
    return FInQueueSize;
}

int32_t TComPort::OutQueueSize() const
{
    return FOutQueueSize;
}

int32_t TComPort::Read(void* buffer, int32_t count)
{
    RequireOpen();
    if (count < 0)
        throw EReadError(ComPortReadErrorText);
    return FOpenBackend->Read(buffer, count, FReadTimeout);
}

void TComPort::Write(const void* buffer, int32_t count)
{
    RequireOpen();
    if (count < 0)
        throw EWriteError(ComPortWriteErrorText);
    FOpenBackend->Write(buffer, count);
}

void TComPort::DiscardInput()
{
    RequireOpen();
    FOpenBackend->DiscardInput();
}

TPortState ProbeComPort(int32_t n)
{
    return ProbePortDevice(ComPortDevice(n));
}

TPortState ProbePortDevice(const std::string& device)
{
    // A network port would need a connection, so it is reported available without one.
    if (IsNetworkName(device))
        return TPortState::Available;
    const std::unique_ptr<TPortBackend> backend = MakePortBackend(device);
    const TPortState state = backend->Open(device);
    // Only a backend that actually opened is closed again.
    if (state == TPortState::Available)
        backend->Close();
    return state;
}

bool ComPortExists(int32_t n)
{
    return ProbeComPort(n) == TPortState::Available;
}
