#pragma once

#include "PortBackend.h"

#include <memory>
#include <string>

// The backend that serves a device name, chosen afresh for each open. Every
// name is a serial device of the system today; backends for other kinds of
// names (a network port such as "socket://host:port") are chosen here.
std::unique_ptr<TPortBackend> MakePortBackend(const std::string& device);

// The system's serial device (termios on POSIX); the platform's serial port
// file defines it.
std::unique_ptr<TPortBackend> MakeSerialDeviceBackend();
