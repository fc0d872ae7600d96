/*
 * Builds the operating system error exceptions, whose message joins the code and the system's
 * text.
 */
#include "support/Exception.h"

#include "support/SystemError.h"

#include <cstring>

EOSError::EOSError(int errorCode) : EOSError(errorCode, std::strerror(errorCode)) {}

// Example: code 5 gives "Systemfehler. Code: 5.\n" followed by the text.
EOSError::EOSError(int errorCode, const std::string& text)
    : Exception("Systemfehler. Code: " + std::to_string(errorCode) + ".\n" + text), FErrorCode(errorCode)
{
}

EOSError EOSError::FromSystemCode(int systemCode)
{
    return EOSError(systemCode, SystemErrorText(systemCode));
}

void RaiseLastOSError()
{
    throw EOSError::FromSystemCode(LastSystemError());
}
