/*
 * Reads --kinds through ParseStatusKinds; without the option every kind is returned, and a list
 * that fails to parse raises EUsage.
 */
#include "tools/zelctl/KindsOption.h"

std::vector<TStatusKind> KindsOption(const TArguments& arguments)
{
    const auto text = arguments.Value("--kinds");
    if (!text)
        return AllStatusKinds();
    const auto kinds = ParseStatusKinds(*text);
    if (!kinds)
        throw EUsage("--kinds erwartet Buchstaben aus I,O,M,F,C,T,K durch Kommas getrennt, jeden einmal, nicht \"" +
                     *text + "\".");
    return *kinds;
}
