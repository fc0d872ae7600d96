#include "ComPort.h"

#include "TermiosPort.h"

EComPortOpen::EComPortOpen() : ESerial("Schnittstelle ist offen.") {}
EComPortNotOpen::EComPortNotOpen() : ESerial("Schnittstelle ist nicht offen.") {}
ECouldNotOpenComPort::ECouldNotOpenComPort() : ESerial("Schnittstelle konnte nicht geöffnet werden.") {}
EInvalidParameter::EInvalidParameter() : ESerial("Parameter ist ungültig.") {}

const char* const ComPortReadErrorText = "Ein Lesezugriff auf die Schnittstelle ist fehlgeschlagen.";
const char* const ComPortWriteErrorText = "Ein Schreibzugriff auf die Schnittstelle ist fehlgeschlagen.";

TComPort::TComPort()
    : FBackend(std::make_shared<TTermiosPortBackend>()), FOpen(false), FLastOpenState(TPortState::Available), FPortNumber(1), FReadTimeout(0), FInQueueSize(0), FOutQueueSize(0)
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
    return FOpen;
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

TPortState TComPort::LastOpenState() const
{
    return FLastOpenState;
}

void TComPort::SetBackend(std::shared_ptr<TPortBackend> backend)
{
    if (IsOpen())
        throw EComPortOpen();
    FBackend = backend ? std::move(backend) : std::make_shared<TTermiosPortBackend>();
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
    FLastOpenState = FBackend->Open(Device());
    FOpen = FLastOpenState == TPortState::Available;
    if (!FOpen)
        throw ECouldNotOpenComPort();
    FBackend->Prepare();
    FInQueueSize = 1024;
    FOutQueueSize = 1024;
    SetReadTimeout(500);
}

void TComPort::Close()
{
    RequireOpen();
    FOpen = false;
    FBackend->Close();
}

void TComPort::SetBaudRate(int32_t bitsPerSecond)
{
    RequireOpen();
    FBackend->SetLineField(TLineField::BaudRate, bitsPerSecond);
}

void TComPort::SetByteSize(uint8_t dataBits)
{
    RequireOpen();
    FBackend->SetLineField(TLineField::ByteSize, dataBits);
}

void TComPort::SetStopBits(uint8_t selector)
{
    RequireOpen();
    FBackend->SetLineField(TLineField::StopBits, selector);
}

void TComPort::SetParity(uint8_t selector)
{
    RequireOpen();
    FBackend->SetLineField(TLineField::Parity, selector);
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
    if (count < 0)
        throw EReadError(ComPortReadErrorText);
    return FBackend->Read(buffer, count, FReadTimeout);
}

void TComPort::Write(const void* buffer, int32_t count)
{
    RequireOpen();
    if (count < 0)
        throw EWriteError(ComPortWriteErrorText);
    FBackend->Write(buffer, count);
}

void TComPort::DiscardInput()
{
    RequireOpen();
    FBackend->DiscardInput();
}

TPortState ProbeComPort(int32_t n)
{
    TTermiosPortBackend device;
    const TPortState state = device.Open(ComPortDevice(n));
    if (state == TPortState::Available)
        device.Close();
    return state;
}

bool ComPortExists(int32_t n)
{
    return ProbeComPort(n) == TPortState::Available;
}
