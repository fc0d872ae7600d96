/*
 * Builds the platform-independent port names and paths: COMn names, the ports folder under the
 * installation, and the parse of a COMn name back to its number.
 */
#include "link/PortPaths.h"

#include "support/Paths.h"

#include <algorithm>
#include <cctype>

std::string ComPortName(int32_t n)
{
    return "COM" + std::to_string(n);
}

std::string PortsFolder()
{
    return InstallationFolder() + "ports/";
}

std::string ComPortEntry(int32_t n)
{
    return PortsFolder() + ComPortName(n);
}

std::optional<int32_t> ComPortNumberOf(const std::string& name)
{
    // Everything after the first three characters; a name of three characters or fewer yields no
    // digits and is rejected.
    const std::string digits = name.size() > 3 ? name.substr(3) : std::string();
    const auto sameLetter = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // At most nine digits keeps the number below 10^9, inside int32_t, so stoi cannot overflow;
    // the leading-zero test rejects "COM0" and "COM01".
    if (digits.empty() || digits.size() > 9 || digits[0] == '0' ||
        !std::equal(name.begin(), name.begin() + 3, "COM", sameLetter) ||
        !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    return std::stoi(digits);
}
