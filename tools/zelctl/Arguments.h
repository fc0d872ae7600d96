#pragma once

#include "support/Exception.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A wrong command line; main prints it with the command's synopsis (exit 64).
class EUsage : public Exception {
public:
    using Exception::Exception;
};

struct TOptionSpec {
    std::string Name; // with its dashes, e.g. "--port"
    bool TakesValue;
};

// The arguments of one command: options (given as "--name value" or
// "--name=value", anywhere before a "--") and the positional arguments.
// Raises EUsage for an unknown option, a missing value or a positional count
// outside minPositional..maxPositional.
class TArguments {
public:
    TArguments(const std::vector<std::string>& args, const std::vector<TOptionSpec>& options,
               std::size_t minPositional, std::size_t maxPositional);

    std::size_t PositionalCount() const { return FPositional.size(); }
    const std::string& Positional(std::size_t index) const { return FPositional.at(index); }
    bool Has(const std::string& option) const { return FOptions.count(option) != 0; }
    std::optional<std::string> Value(const std::string& option) const;
    // The option's value as ParseOptionNumber reads it; EUsage when it is not a number.
    std::optional<int32_t> IntegerValue(const std::string& option) const;

private:
    void AddOption(const std::vector<std::string>& args, std::size_t& i, const std::vector<TOptionSpec>& options);

    std::vector<std::string> FPositional;
    std::map<std::string, std::string> FOptions;
};

// --port N, where given: a serial port number 1..9, else EUsage.
std::optional<int32_t> PortOption(const TArguments& arguments);

// A number on the command line: decimal digits, with a '-' before them for a
// negative one, and nothing else (no blanks, no '+', nothing after the
// digits); nullopt for anything else or beyond 32 bits.
std::optional<int32_t> ParseOptionNumber(const std::string& text);
