#include "Exception.h"

#include <cerrno>
#include <cstring>

EOSError::EOSError(int errorCode)
    : Exception("Systemfehler. Code: " + std::to_string(errorCode) + ".\n" + std::strerror(errorCode)),
      FErrorCode(errorCode)
{
}

void RaiseLastOSError()
{
    throw EOSError(errno);
}
