#include "link/detail/Win32Port.h"

#include "link/detail/PortBackendFactory.h"
#include "link/PortErrors.h"
#include "support/Utf16.h"

#include <functional>
#include <optional>

#include <windows.h>

namespace {

// Windows tells a COM port held by another program as access denied (its
// drivers allow one handle only) or as a sharing violation.
TPortState StateOfOpenError(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
    case ERROR_DEVICE_IN_USE:
        return TPortState::InUse;
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD:
        return TPortState::NoPermission;
    default:
        return TPortState::Missing;
    }
}

// Binary, parity checked, no flow control of any kind, DTR and RTS held
// inactive; every other flag off.
void SetRawFlags(DCB& state)
{
    state.fBinary = TRUE;
    state.fParity = TRUE;
    state.fOutxCtsFlow = FALSE;
    state.fOutxDsrFlow = FALSE;
    state.fDtrControl = DTR_CONTROL_DISABLE;
    state.fDsrSensitivity = FALSE;
    state.fTXContinueOnXoff = FALSE;
    state.fOutX = FALSE;
    state.fInX = FALSE;
    state.fErrorChar = FALSE;
    state.fNull = FALSE;
    state.fRtsControl = RTS_CONTROL_DISABLE;
    state.fAbortOnError = FALSE;
    state.fDummy2 = 0;
}

std::optional<BYTE> DcbStopBits(TStopBits stopBits)
{
    switch (stopBits) {
    case TStopBits::One:
        return ONESTOPBIT;
    case TStopBits::OnePointFive:
        return ONE5STOPBITS;
    case TStopBits::Two:
        return TWOSTOPBITS;
    }
    return std::nullopt;
}

std::optional<BYTE> DcbParity(TParity parity)
{
    switch (parity) {
    case TParity::None:
        return NOPARITY;
    case TParity::Odd:
        return ODDPARITY;
    case TParity::Even:
        return EVENPARITY;
    case TParity::Mark:
        return MARKPARITY;
    case TParity::Space:
        return SPACEPARITY;
    }
    return std::nullopt;
}

// The state is written back even when nothing changed.
void ChangeLineState(HANDLE handle, const std::function<void(DCB&)>& change)
{
    DCB state {};
    state.DCBlength = sizeof(state);
    if (!GetCommState(handle, &state))
        RaiseLastOSError();
    change(state);
    if (!SetCommState(handle, &state))
        throw EInvalidParameter();
}

// A total time-out only: no limit between bytes, none on writes. All zeros
// would mean waiting for ever, so a time-out of 0 takes what is there and
// returns at once.
COMMTIMEOUTS ReadTimeouts(int32_t timeoutMs)
{
    COMMTIMEOUTS timeouts {};
    if (timeoutMs == 0)
        timeouts.ReadIntervalTimeout = MAXDWORD;
    else
        timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(timeoutMs);
    return timeouts;
}

} // namespace

TWin32PortBackend::TWin32PortBackend() : FHandle(INVALID_HANDLE_VALUE), FTimeoutMs(-1) {}

TWin32PortBackend::~TWin32PortBackend()
{
    if (FHandle == INVALID_HANDLE_VALUE)
        return;
    try {
        Close();
    } catch (const Exception&) {
        // Nothing can be reported from a destructor; the handle is gone anyway.
    }
}

// The wide call, so that a device named in UTF-8 reaches the system unchanged.
TPortState TWin32PortBackend::Open(const std::string& device)
{
    const HANDLE handle = CreateFileW(Utf16(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_WRITE_THROUGH, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return StateOfOpenError(GetLastError());
    FHandle = handle;
    FTimeoutMs = -1;
    return TPortState::Available;
}

void TWin32PortBackend::Prepare()
{
    ChangeLineState(FHandle, SetRawFlags);
    SetQueueSizes(1024, 1024);
}

void TWin32PortBackend::Close()
{
    const HANDLE handle = FHandle;
    FHandle = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle))
        RaiseLastOSError();
}

void TWin32PortBackend::SetBaudRate(int32_t bitsPerSecond)
{
    ChangeLineState(FHandle, [bitsPerSecond](DCB& state) { state.BaudRate = static_cast<DWORD>(bitsPerSecond); });
}

void TWin32PortBackend::SetByteSize(uint8_t dataBits)
{
    ChangeLineState(FHandle, [dataBits](DCB& state) { state.ByteSize = dataBits; });
}

void TWin32PortBackend::SetStopBits(TStopBits stopBits)
{
    ChangeLineState(FHandle, [stopBits](DCB& state) { state.StopBits = DcbStopBits(stopBits).value_or(state.StopBits); });
}

void TWin32PortBackend::SetParity(TParity parity)
{
    ChangeLineState(FHandle, [parity](DCB& state) { state.Parity = DcbParity(parity).value_or(state.Parity); });
}

void TWin32PortBackend::SetQueueSizes(int32_t inSize, int32_t outSize)
{
    if (!SetupComm(FHandle, static_cast<DWORD>(inSize), static_cast<DWORD>(outSize)))
        RaiseLastOSError();
}

int32_t TWin32PortBackend::Read(void* buffer, int32_t count, int32_t timeoutMs)
{
    if (timeoutMs != FTimeoutMs) {
        COMMTIMEOUTS timeouts = ReadTimeouts(timeoutMs);
        if (!SetCommTimeouts(FHandle, &timeouts))
            throw EInvalidParameter();
        FTimeoutMs = timeoutMs;
    }
    DWORD received = 0;
    if (!ReadFile(FHandle, buffer, static_cast<DWORD>(count), &received, nullptr))
        throw EReadError(ComPortReadErrorText, static_cast<int>(GetLastError()));
    return static_cast<int32_t>(received);
}

// Returns when the bytes are out of the driver, so that reply time-outs start
// then.
void TWin32PortBackend::Write(const void* buffer, int32_t count)
{
    DWORD written = 0;
    if (!WriteFile(FHandle, buffer, static_cast<DWORD>(count), &written, nullptr))
        throw EWriteError(ComPortWriteErrorText, static_cast<int>(GetLastError()));
    if (written != static_cast<DWORD>(count))
        throw EWriteError(ComPortWriteErrorText);
    if (!FlushFileBuffers(FHandle))
        throw EWriteError(ComPortWriteErrorText, static_cast<int>(GetLastError()));
}

void TWin32PortBackend::DiscardInput()
{
    if (!PurgeComm(FHandle, PURGE_RXCLEAR))
        RaiseLastOSError();
}

std::unique_ptr<TPortBackend> MakeSerialDeviceBackend()
{
    return std::make_unique<TWin32PortBackend>();
}
