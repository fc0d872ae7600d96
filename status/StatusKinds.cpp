/*
 * Maps operand kinds to and from the letters I, O, M, F, C, T and K by a letter's position in one
 * table, and turns comma-separated lists and row names into kinds.
 */
#include "status/StatusKinds.h"

#include <algorithm>
#include <cctype>

namespace {

// A letter's index here is its kind's TStatusKind value in both directions, so this table and the
// enum keep the same order.
constexpr const char Letters[] = "IOMFCTK";

std::optional<TStatusKind> KindOfLetter(char letter)
{
    // Upper-casing through unsigned char accepts either case; only the first StatusKindCount
    // letters are searched.
    const char* found = std::find(Letters, Letters + StatusKindCount, std::toupper(static_cast<unsigned char>(letter)));
    if (found == Letters + StatusKindCount)
        return std::nullopt;
    return static_cast<TStatusKind>(found - Letters);
}

} // namespace

char StatusKindLetter(TStatusKind kind)
{
    return kind < StatusKindCount ? Letters[kind] : '?';
}

std::vector<TStatusKind> AllStatusKinds()
{
    return {skInput, skOutput, skMarker, skFlag, skCounter, skTimer, skConstant};
}

std::optional<std::vector<TStatusKind>> ParseStatusKinds(const std::string& text)
{
    std::vector<TStatusKind> kinds;
    std::size_t start = 0;
    // Each pass reads one segment up to the next comma or the end, and the loop stops once start
    // has passed the end; an empty text or a trailing comma therefore leaves an empty segment that
    // fails, e.g. "I," fails at its second segment.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::optional<TStatusKind> kind =
            comma - start == 1 ? KindOfLetter(text[start]) : std::optional<TStatusKind>();
        if (!kind || std::find(kinds.begin(), kinds.end(), *kind) != kinds.end())
            return std::nullopt;
        kinds.push_back(*kind);
        start = comma + 1;
    }
    return kinds;
}

std::optional<TStatusKind> StatusKindOfName(const std::string& name)
{
    const std::size_t digits = name.find_first_of("0123456789");
    if (digits == 0 || digits == std::string::npos ||
        !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(digits), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::string prefix = name.substr(0, digits);
    if (prefix == "KC" || prefix == "KT")
        return skConstant;
    // Only a single upper-case letter passes here, so "i01" is refused although KindOfLetter
    // ignores case, while "K01" reaches the constant kind through its letter.
    return prefix.size() == 1 && std::isupper(static_cast<unsigned char>(prefix[0])) ? KindOfLetter(prefix[0])
                                                                                      : std::nullopt;
}
