#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Names of network ports: "socket://HOST:PORT" (raw TCP; the server's serial
// settings are fixed there) and "rfc2217://HOST:PORT" (Telnet with serial
// port control). HOST is a name, an IPv4 address or an IPv6 address in
// brackets; PORT is 1..65535.
enum class TNetworkScheme { Raw, Rfc2217 };

struct TNetworkAddress {
    TNetworkScheme Scheme = TNetworkScheme::Raw;
    std::string Host; // without the brackets of an IPv6 address
    uint16_t Port = 0;
};

// The forms a network port's name may take, for messages.
extern const char* const NetworkNameForms;

// True for any name of the form "scheme://...": such a name is meant as a
// network port, never as a device file, even when it is malformed.
bool IsNetworkName(const std::string& name);
// The address of a well-formed network port name; nullopt for anything else.
std::optional<TNetworkAddress> ParseNetworkName(const std::string& name);
// "HOST:PORT" (also "[v6]:PORT") into host and port; nullopt when malformed.
std::optional<TNetworkAddress> ParseHostPort(const std::string& text);
// "HOST:PORT", an IPv6 host in brackets.
std::string HostPort(const TNetworkAddress& address);

// "socket://..." or "rfc2217://..." for an address.
std::string NetworkName(const TNetworkAddress& address);
