/*
 * Uses errno and strerror as the system's error code and text.
 */
#include "support/SystemError.h"

#include <cerrno>
#include <cstring>

int LastSystemError()
{
    return errno;
}

std::string SystemErrorText(int code)
{
    return std::strerror(code);
}
