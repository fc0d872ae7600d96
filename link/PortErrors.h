#pragma once

#include "support/Exception.h"

// The port's own failures, each with one fixed message. Reads and writes
// fail with EReadError and EWriteError carrying the texts below instead, so
// that a handler of ESerial alone does not catch them.
class ESerial : public Exception {
public:
    using Exception::Exception;
};
class EComPortOpen : public ESerial {
public:
    EComPortOpen();
};
class EComPortNotOpen : public ESerial {
public:
    EComPortNotOpen();
};
class ECouldNotOpenComPort : public ESerial {
public:
    ECouldNotOpenComPort();
};
class EInvalidParameter : public ESerial {
public:
    EInvalidParameter();
};

// Texts of the read and write errors of the port (EReadError, EWriteError).
extern const char* const ComPortReadErrorText;
extern const char* const ComPortWriteErrorText;
