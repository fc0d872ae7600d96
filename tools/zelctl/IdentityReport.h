#pragma once

#include "link/ZELLink.h"
#include "tools/zelctl/Json.h"

#include <ostream>
#include <string>

// The identity block as text lines: state byte with its state message, type
// text, second text and condensed type text (controller texts as UTF-8).
void PrintIdentity(std::ostream& out, const TIdentityBlock& identity);
// One line: the type text in quotes, the state byte and its state message.
std::string IdentityLine(const TIdentityBlock& identity);
// The same as a JSON object: "state_byte", "state_code" (0..6), "state" (its
// stable name, e.g. "stop_mode"), "state_text", "type_text", "second_text" and
// "condensed_type_text".
TJson IdentityJson(const TIdentityBlock& identity);
