#pragma once

#include <nlohmann/json.hpp>

#include <string>

// A JSON value of zelctl's output. Members keep the order they were added
// in, so that "command" and "exit_status" lead every object.
using TJson = nlohmann::ordered_json;

// The value on one line, without the line's end. Texts keep their UTF-8 as
// it is; a byte that is no UTF-8 becomes U+FFFD, so that the line stays valid.
std::string JsonLine(const TJson& value);
