/*
 * Decides which recording operands a picture keeps, from chosen kinds and named operands. Each
 * name is reduced to a key of upper-case letters and its number without leading zeros. A name is
 * kept when its kind is chosen or its key equals one of the named operands' keys. Missing reports
 * the named operands that match none of the given names. ParsePlotOperands splits a comma list and
 * stops at the first entry that gives no key.
 */
#include "tools/zelctl/plot/PlotChoice.h"

#include "status/StatusKinds.h"

#include <algorithm>
#include <cctype>

namespace {

// "KT16" for "kt016"; "" for what is no operand name.
std::string Key(const std::string& name)
{
    std::string letters;
    std::size_t i = 0;
    for (; i < name.size() && std::isalpha(static_cast<unsigned char>(name[i])); ++i)
        letters += static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    const std::string digits = name.substr(i);
    const std::size_t first = digits.find_first_not_of('0');
    // Rejects a name with no digits, all zeros such as "I00", more than four significant digits,
    // or a non-digit after the number such as "I1a", where the letter loop stops at '1' and leaves
    // "1a".
    if (digits.empty() || first == std::string::npos || digits.size() - first > 4 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::string();
    // E.g. "kt016" gives "KT" + "16"; the key is returned only when StatusKindOfName knows it.
    const std::string key = letters + digits.substr(first);
    return StatusKindOfName(key) ? key : std::string();
}

} // namespace

TPlotChoice::TPlotChoice(std::vector<TStatusKind> kinds, std::vector<std::string> operands)
    : FKinds(std::move(kinds)), FOperands(std::move(operands))
{
    for (const std::string& operand : FOperands)
        FKeys.push_back(Key(operand));
}

bool TPlotChoice::Keeps(const std::string& name) const
{
    const auto kind = StatusKindOfName(name);
    // The key of the name is worked out anew on each call.
    return (kind && std::find(FKinds.begin(), FKinds.end(), *kind) != FKinds.end()) ||
           std::find(FKeys.begin(), FKeys.end(), Key(name)) != FKeys.end();
}

std::vector<std::string> TPlotChoice::Missing(const std::vector<std::string>& names) const
{
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < FKeys.size(); ++i)
        if (std::none_of(names.begin(), names.end(), [&](const std::string& name) { return Key(name) == FKeys[i]; }))
            missing.push_back(FOperands[i]);
    return missing;
}

std::optional<std::vector<std::string>> ParsePlotOperands(const std::string& text, std::string& bad)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // An empty piece, from "", ",," or a trailing comma, gives an empty key and is returned in
        // bad.
        const std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (Key(name).empty()) {
            bad = name;
            return std::nullopt;
        }
        names.push_back(name);
        if (comma == std::string::npos)
            return names;
        start = comma + 1;
    }
}
