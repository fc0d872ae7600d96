#include "Json.h"

#include <cstdio>

// Runs of bytes that need no escape are copied whole.
std::string JsonString(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    std::size_t copied = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char ch = utf8[i];
        const auto byte = static_cast<unsigned char>(ch);
        if (ch != '"' && ch != '\\' && byte >= 0x20)
            continue;
        out.append(utf8, copied, i - copied);
        copied = i + 1;
        if (byte >= 0x20) {
            out += '\\';
            out += ch;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        }
    }
    out.append(utf8, copied, std::string::npos);
    out += '"';
    return out;
}
