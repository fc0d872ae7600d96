#pragma once

#include "link/PortBackend.h"

#include <memory>
#include <string>

// The backend that serves a device name, chosen afresh for each open: a
// network port for "socket://..." and "rfc2217://...", else the system's
// serial device.
std::unique_ptr<TPortBackend> MakePortBackend(const std::string& device);

// The system's serial device (termios on POSIX); the platform's serial port
// file defines it.
std::unique_ptr<TPortBackend> MakeSerialDeviceBackend();
// A network port on the platform's sockets; its file defines it.
std::unique_ptr<TPortBackend> MakeNetworkBackend();
