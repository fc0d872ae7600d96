#pragma once

#include "status/StatusDecode.h"

#include <optional>
#include <string>
#include <vector>

// Which operands a picture shows: every operand of the kinds chosen, and
// each operand named. Names match by their letters (in either case) and
// number, so "i1" is I01 and "m5" is M005.
class TPlotChoice {
public:
    TPlotChoice(std::vector<TStatusKind> kinds, std::vector<std::string> operands);
    bool Keeps(const std::string& name) const;
    // The operands named that are none of names, as given.
    std::vector<std::string> Missing(const std::vector<std::string>& names) const;

private:
    std::vector<TStatusKind> FKinds;
    std::vector<std::string> FOperands; // as given
    std::vector<std::string> FKeys;     // their letters and number: "I1", "KT16"
};

// A list of operand names such as "I01,C05,KT3"; nullopt for an empty list,
// and then bad holds the first entry that is no operand name (letters of a
// kind followed by a number from 1).
std::optional<std::vector<std::string>> ParsePlotOperands(const std::string& text, std::string& bad);
