#include "ComPort.h"

#include "ComPortPlatform.h"
#include "Paths.h"

#include <filesystem>
#include <system_error>

using namespace ComPortPlatform;

EComPortOpen::EComPortOpen() : ESerial("Schnittstelle ist offen.") {}
EComPortNotOpen::EComPortNotOpen() : ESerial("Schnittstelle ist nicht offen.") {}
ECouldNotOpenComPort::ECouldNotOpenComPort() : ESerial("Schnittstelle konnte nicht geöffnet werden.") {}
EInvalidParameter::EInvalidParameter() : ESerial("Parameter ist ungültig.") {}

const char* const ComPortReadErrorText = "Ein Lesezugriff auf die Schnittstelle ist fehlgeschlagen.";
const char* const ComPortWriteErrorText = "Ein Schreibzugriff auf die Schnittstelle ist fehlgeschlagen.";

TComPort::TComPort()
    : FHandle(InvalidHandle), FPortNumber(1), FReadTimeout(0), FInQueueSize(0), FOutQueueSize(0)
{
}

TComPort::~TComPort()
{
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
    return FHandle != InvalidHandle;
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

void TComPort::RequireOpen() const
{
    if (!IsOpen())
        throw EComPortNotOpen();
}

void TComPort::Open()
{
    if (IsOpen())
        throw EComPortOpen();
    TOpenedDevice device = OpenPortDevice(FDevicePath.empty() ? ComPortDevice(FPortNumber) : FDevicePath);
    FHandle = device.Handle;
    FLockFile = device.LockFile;
    if (!IsOpen())
        throw ECouldNotOpenComPort();
    PrepareDevice(FHandle);
    FInQueueSize = 1024;
    FOutQueueSize = 1024;
    SetReadTimeout(500);
}

void TComPort::Close()
{
    RequireOpen();
    const intptr_t handle = FHandle;
    FHandle = InvalidHandle;
    ClosePortDevice(handle, FLockFile);
}

void TComPort::SetBaudRate(int32_t bitsPerSecond)
{
    RequireOpen();
    SetLineField(FHandle, TLineField::BaudRate, bitsPerSecond);
}

void TComPort::SetByteSize(uint8_t dataBits)
{
    RequireOpen();
    SetLineField(FHandle, TLineField::ByteSize, dataBits);
}

void TComPort::SetStopBits(uint8_t selector)
{
    RequireOpen();
    SetLineField(FHandle, TLineField::StopBits, selector);
}

void TComPort::SetParity(uint8_t selector)
{
    RequireOpen();
    SetLineField(FHandle, TLineField::Parity, selector);
}

// A negative time-out cannot be set: reads would never return.
void TComPort::SetReadTimeout(int32_t ms)
{
    RequireOpen();
    if (ms < 0)
        throw EInvalidParameter();
    FReadTimeout = ms;
}

// The POSIX drivers have no queue sizes to ask for: the numbers are only kept.
void TComPort::SetInQueueSize(int32_t size)
{
    RequireOpen();
    FInQueueSize = size;
}

void TComPort::SetOutQueueSize(int32_t size)
{
    RequireOpen();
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
    return ReadDevice(FHandle, buffer, count, FReadTimeout);
}

void TComPort::Write(const void* buffer, int32_t count)
{
    RequireOpen();
    WriteDevice(FHandle, buffer, count);
}

std::string ComPortName(int32_t n)
{
    return "COM" + std::to_string(n);
}

std::string ComPortDevice(int32_t n)
{
    const std::string entry = InstallationFolder() + "ports/" + ComPortName(n);
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(entry, error)))
        return entry;
    return DefaultDevice(n);
}

TPortState ProbeComPort(int32_t n)
{
    const TOpenedDevice device = OpenPortDevice(ComPortDevice(n));
    if (device.Handle != InvalidHandle)
        ClosePortDevice(device.Handle, device.LockFile);
    return device.State;
}

bool ComPortExists(int32_t n)
{
    return ProbeComPort(n) == TPortState::Available;
}
