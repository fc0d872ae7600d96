// zelctl's argument parsing: the input's first byte gives the least and most
// positional arguments (low and high four bits), the rest is the argument
// list, split at NUL bytes. Only a wrong command line (EUsage) is refused;
// otherwise the positionals are the arguments in order that are no option or
// option value, everything after "--" is positional, every option found was
// given, and --number is either refused or a program number 0..65535.
#include "tools/zelctl/Arguments.h"
#include "tools/zelctl/ProgramNumberOption.h"

#include "fuzz/FuzzSupport.h"

#include <algorithm>

namespace {

// A command line of a few dozen arguments.
constexpr std::size_t MaxInputSize = 1024;

const std::vector<TOptionSpec> Options = {{"--port", true},  {"--device", true}, {"--quiet", false},
                                          {"--number", true}, {"--file", true},  {"--watch", false},
                                          {"--json", false},  {"--verify", false}};

std::vector<std::string> SplitAtNul(const std::string& text)
{
    std::vector<std::string> args;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
        args.push_back(text.substr(start, end - start));
    if (start < text.size())
        args.push_back(text.substr(start));
    return args;
}

// Where the options end: the first "--" that is not the value of an option
// before it (as with getopt, "--port --" gives --port the value "--").
std::vector<std::string>::const_iterator OptionsEnd(const std::vector<std::string>& args)
{
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        if (*arg == "--")
            return arg;
        const bool takesValue = std::any_of(Options.begin(), Options.end(), [&arg](const TOptionSpec& option) {
            return option.TakesValue && option.Name == *arg;
        });
        if (takesValue && arg + 1 != args.end())
            ++arg;
    }
    return args.end();
}

void CheckPositionals(const TArguments& arguments, const std::vector<std::string>& args)
{
    auto next = args.begin();
    for (std::size_t i = 0; i < arguments.PositionalCount(); ++i) {
        next = std::find(next, args.end(), arguments.Positional(i));
        Require(next != args.end(), "a positional is not an argument in order");
        ++next;
    }
    const auto dashes = OptionsEnd(args);
    const auto tail = dashes == args.end() ? 0 : static_cast<std::size_t>(args.end() - dashes - 1);
    Require(arguments.PositionalCount() >= tail, "an argument after -- is not positional");
    for (std::size_t i = 0; i < tail; ++i)
        Require(arguments.Positional(arguments.PositionalCount() - tail + i) == *(dashes + 1 + static_cast<long>(i)),
                "the arguments after -- are not the last positionals");
}

// A value is the text after "name=" in an argument, or the argument after
// "name"; an option without a value has the empty one.
void CheckOptions(const TArguments& arguments, const std::vector<std::string>& args)
{
    for (const TOptionSpec& option : Options) {
        const std::optional<std::string> value = arguments.Value(option.Name);
        Require(value.has_value() == arguments.Has(option.Name), "Has and Value disagree");
        if (!value)
            continue;
        bool given = false;
        for (std::size_t i = 0; i < args.size() && !given; ++i)
            given = args[i] == option.Name + "=" + *value ||
                    (args[i] == option.Name && (option.TakesValue ? i + 1 < args.size() && args[i + 1] == *value
                                                                   : value->empty()));
        Require(given, "an option's value was not given so");
    }
}

void CheckProgramNumber(const TArguments& arguments)
{
    try {
        const std::optional<uint16_t> number = ProgramNumberOption(arguments);
        Require(number.has_value() == arguments.Has("--number"), "a given program number was lost");
    } catch (const EUsage& error) {
        Require(!error.Message().empty(), "a usage error without a message");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > MaxInputSize)
        return 0;
    const std::size_t least = data[0] & 0x0F;
    const std::size_t most = data[0] >> 4;
    const std::vector<std::string> args = SplitAtNul(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    try {
        const TArguments arguments(args, Options, least, most);
        Require(arguments.PositionalCount() >= least && arguments.PositionalCount() <= most,
                "a positional count outside the bounds was taken");
        CheckPositionals(arguments, args);
        CheckOptions(arguments, args);
        CheckProgramNumber(arguments);
    } catch (const EUsage& error) {
        Require(!error.Message().empty(), "a usage error without a message");
    }
    return 0;
}
