/*
 * Serializes compactly, with no indentation and non-ASCII left unescaped.
 */
#include "tools/zelctl/Json.h"

std::string JsonLine(const TJson& value)
{
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}
