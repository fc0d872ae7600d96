#pragma once

#include "ZELLink.h"

#include <ostream>
#include <string>

// The identity block as text lines: state byte with its state message, type
// text, second text and condensed type text (controller texts as UTF-8).
void PrintIdentity(std::ostream& out, const TIdentityBlock& identity);
// One line: the type text in quotes, the state byte and its state message.
std::string IdentityLine(const TIdentityBlock& identity);
// The same as the members of a JSON object, without the braces.
std::string IdentityJsonMembers(const TIdentityBlock& identity);
