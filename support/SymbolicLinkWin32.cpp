#include "support/SymbolicLink.h"

// Windows programs reach COMn as the system names it and follow no link to
// a port: a link made here would change nothing, so none is made.
std::error_code ReplaceSymbolicLink(const std::string&, const std::string&)
{
    return std::make_error_code(std::errc::operation_not_supported);
}
