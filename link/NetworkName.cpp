/*
 * Tells network port names from device names and converts between a name and its address.
 * IsNetworkName only checks for a scheme before "://". ParseNetworkName accepts the two known
 * prefixes and leaves host and port to ParseHostPort. HostPort and NetworkName build the text
 * back, bracketing an IPv6 host, so a parsed address gives its name again.
 */
#include "link/NetworkName.h"

#include <cctype>

const char* const NetworkNameForms = "socket://HOST:PORT oder rfc2217://HOST:PORT (PORT 1 bis 65535)";

namespace {

constexpr const char* RawPrefix = "socket://";
constexpr const char* Rfc2217Prefix = "rfc2217://";

// A URL scheme: a letter, then letters, digits, "+", "-" or ".".
bool IsSchemeText(const std::string& text)
{
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

std::optional<uint16_t> ParsePortNumber(const std::string& text)
{
    // More than five characters is rejected before the loop, so the value stays at most 99999 and
    // cannot overflow. Leading zeros pass: "08080" gives 8080, while "0" fails the range check.
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    uint32_t value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value < 1 || value > 65535)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

// Letters, digits, ".", "-", "_" for names and IPv4; hex digits, ":" and "."
// inside brackets for IPv6.
bool IsHostText(const std::string& host, bool bracketed)
{
    if (host.empty())
        return false;
    for (const char c : host) {
        const bool ok = bracketed ? (std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')
                                  : (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_');
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool IsNetworkName(const std::string& name)
{
    const auto separator = name.find("://");
    return separator != std::string::npos && IsSchemeText(name.substr(0, separator));
}

std::optional<TNetworkAddress> ParseHostPort(const std::string& text)
{
    // The last colon splits off the port, so an IPv6 host keeps its own colons: "[::1]:80" gives
    // host "[::1]" and port "80".
    const auto colon = text.rfind(':');
    if (colon == std::string::npos)
        return std::nullopt;
    std::string host = text.substr(0, colon);
    // Unbracketed hosts may not hold a colon, so "::1:80" fails in IsHostText.
    const bool bracketed = host.size() >= 2 && host.front() == '[' && host.back() == ']';
    if (bracketed)
        host = host.substr(1, host.size() - 2);
    const std::optional<uint16_t> port = ParsePortNumber(text.substr(colon + 1));
    if (!port || !IsHostText(host, bracketed))
        return std::nullopt;
    return TNetworkAddress {TNetworkScheme::Raw, host, *port};
}

std::optional<TNetworkAddress> ParseNetworkName(const std::string& name)
{
    for (const TNetworkScheme scheme : {TNetworkScheme::Raw, TNetworkScheme::Rfc2217}) {
        const std::string prefix = scheme == TNetworkScheme::Raw ? RawPrefix : Rfc2217Prefix;
        // A known prefix returns its parse result even when that is nullopt; any other scheme
        // falls through to nullopt.
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::optional<TNetworkAddress> address = ParseHostPort(name.substr(prefix.size()));
        if (address)
            address->Scheme = scheme;
        return address;
    }
    return std::nullopt;
}

std::string HostPort(const TNetworkAddress& address)
{
    const bool v6 = address.Host.find(':') != std::string::npos;
    return (v6 ? "[" + address.Host + "]" : address.Host) + ":" + std::to_string(address.Port);
}

std::string NetworkName(const TNetworkAddress& address)
{
    return std::string(address.Scheme == TNetworkScheme::Raw ? RawPrefix : Rfc2217Prefix) + HostPort(address);
}
