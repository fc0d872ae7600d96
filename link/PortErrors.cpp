/*
 * Defines the fixed German messages: each ESerial subclass hands its own text to the ESerial
 * constructor, and the read and write failure texts are kept as plain strings for EReadError and
 * EWriteError to carry.
 */
#include "link/PortErrors.h"

EComPortOpen::EComPortOpen() : ESerial("Schnittstelle ist offen.") {}
EComPortNotOpen::EComPortNotOpen() : ESerial("Schnittstelle ist nicht offen.") {}
ECouldNotOpenComPort::ECouldNotOpenComPort() : ESerial("Schnittstelle konnte nicht geöffnet werden.") {}
EInvalidParameter::EInvalidParameter() : ESerial("Parameter ist ungültig.") {}

const char* const ComPortReadErrorText = "Ein Lesezugriff auf die Schnittstelle ist fehlgeschlagen.";
const char* const ComPortWriteErrorText = "Ein Schreibzugriff auf die Schnittstelle ist fehlgeschlagen.";
