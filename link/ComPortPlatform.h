#pragma once

#include "ComPort.h"

#include <cstdint>
#include <string>

// The operating system's side of TComPort. One implementation per platform
// (ComPortPosix.cpp); TComPort keeps the object's state and checks around it.
namespace ComPortPlatform {

constexpr intptr_t InvalidHandle = -1;

struct TOpenedDevice {
    intptr_t Handle = InvalidHandle;
    TPortState State = TPortState::Missing;
    std::string LockFile; // our own lock file, removed again on close
};

// Opens the device for exclusive use; Handle is InvalidHandle on failure and
// State tells why.
TOpenedDevice OpenPortDevice(const std::string& device);
// Gives up exclusive use, removes our lock file and closes the handle, which
// is gone afterwards in every case; a failed close raises EOSError.
void ClosePortDevice(intptr_t handle, const std::string& lockFile);

// Raw mode, parity checking, no flow control, DTR and RTS inactive; the line
// fields (speed, data bits, parity, stop bits) stay as they are.
void PrepareDevice(intptr_t handle);

enum class TLineField { BaudRate, ByteSize, StopBits, Parity };
// Reads the line state, changes one field and writes it back.
void SetLineField(intptr_t handle, TLineField field, int32_t value);

int32_t ReadDevice(intptr_t handle, void* buffer, int32_t count, int32_t timeoutMs);
void WriteDevice(intptr_t handle, const void* buffer, int32_t count);

// The device used for COMn when no ports/COMn entry exists.
std::string DefaultDevice(int32_t n);

} // namespace ComPortPlatform
