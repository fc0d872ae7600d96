#pragma once

#include "status/StatusDecode.h"

#include <optional>
#include <string>
#include <vector>

// The letters that name the operand kinds on a command line and in the
// names of their rows: I, O, M, F, C, T and K.
char StatusKindLetter(TStatusKind kind);
// Every kind, in the order of TStatusKind.
std::vector<TStatusKind> AllStatusKinds();
// A list such as "I,O,C" (letters in either case, separated by commas) in
// the order given; nullopt for an empty list, an unknown letter or a kind
// named twice.
std::optional<std::vector<TStatusKind>> ParseStatusKinds(const std::string& text);
// The kind of an operand name such as "I01", "M128" or "KT16"; nullopt for
// anything that is not a prefix followed by digits.
std::optional<TStatusKind> StatusKindOfName(const std::string& name);
