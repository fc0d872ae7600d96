/*
 * Splits one command's argument words into options, checked against a list of allowed specs, and
 * positional arguments, and hands them out afterwards. The constructor walks the words once and
 * sends each dash-led word to AddOption, which may take the following word as its value. Every
 * other word, and every word after the first "--", becomes positional. Value returns an option's
 * raw text, IntegerValue reads it through ParseOptionNumber, and PortOption narrows that to 1..9.
 * Problems surface as EUsage, either from the constructor or when a value is first read as a
 * number.
 */
#include "tools/zelctl/Arguments.h"

#include <algorithm>
#include <charconv>

TArguments::TArguments(const std::vector<std::string>& args, const std::vector<TOptionSpec>& options,
                       std::size_t minPositional, std::size_t maxPositional)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Only the first "--" ends the options; a later "--" is kept as a positional argument.
        if (!optionsEnded && args[i] == "--")
            optionsEnded = true;
        else if (!optionsEnded && args[i].size() > 1 && args[i][0] == '-')
            AddOption(args, i, options);
        else
            FPositional.push_back(args[i]);
    }
    // The counts are checked only after every word is read, so an unknown option or missing value
    // is reported before a wrong argument count.
    if (FPositional.size() < minPositional)
        throw EUsage("Zu wenige Argumente.");
    if (FPositional.size() > maxPositional)
        throw EUsage("Zu viele Argumente.");
}

// i is passed by reference: when the value is the next word, AddOption advances i past it so the
// constructor's loop skips that word.
void TArguments::AddOption(const std::vector<std::string>& args, std::size_t& i,
                           const std::vector<TOptionSpec>& options)
{
    // The name is the text before the first '='. With no '=', npos makes substr take the whole
    // word; for example "--port=3" gives name "--port" and value "3".
    const std::size_t equals = args[i].find('=');
    const std::string name = args[i].substr(0, equals);
    const auto known = std::find_if(options.begin(), options.end(),
                                   [&name](const TOptionSpec& option) { return option.Name == name; });
    if (known == options.end())
        throw EUsage("Unbekannte Option: " + name);
    if (!known->TakesValue) {
        if (equals != std::string::npos)
            throw EUsage("Die Option " + name + " erwartet keinen Wert.");
        // A flag is stored with an empty value so that Has finds it. A repeated option keeps the
        // last value given.
        FOptions[name] = std::string();
    } else if (equals != std::string::npos) {
        // "--dir=" stores an empty value rather than taking the next word.
        FOptions[name] = args[i].substr(equals + 1);
    } else if (i + 1 < args.size()) {
        // The next word is taken even if it starts with a dash, so "--dir --json" gives --dir the
        // value "--json".
        FOptions[name] = args[++i];
    } else {
        throw EUsage("Die Option " + name + " erwartet einen Wert.");
    }
}

std::optional<std::string> TArguments::Value(const std::string& option) const
{
    const auto found = FOptions.find(option);
    if (found == FOptions.end())
        return std::nullopt;
    return found->second;
}

// An absent option gives nullopt, while a present but malformed one raises EUsage, so callers can
// tell the two apart.
std::optional<int32_t> TArguments::IntegerValue(const std::string& option) const
{
    const std::optional<std::string> text = Value(option);
    if (!text)
        return std::nullopt;
    const std::optional<int32_t> number = ParseOptionNumber(*text);
    if (!number)
        throw EUsage("Die Option " + option + " erwartet eine ganze Zahl, nicht \"" + *text + "\".");
    return number;
}

std::optional<int32_t> PortOption(const TArguments& arguments)
{
    const std::optional<int32_t> port = arguments.IntegerValue("--port");
    // The range check applies only when --port was given; an absent option passes through as
    // nullopt.
    if (port && (*port < 1 || *port > 9))
        throw EUsage("Die Portnummer (--port) muss zwischen 1 und 9 liegen.");
    return port;
}

std::optional<int32_t> ParseOptionNumber(const std::string& text)
{
    const char* const first = text.data();
    const char* const last = first + text.size();
    // The '-' is skipped only for the digit check; from_chars gets the whole text with its sign,
    // so "-12" yields -12.
    const char* const digits = first != last && *first == '-' ? first + 1 : first;
    // An empty text or a lone "-" leaves no digits and yields nullopt, as does any character other
    // than a digit after the sign.
    if (digits == last || !std::all_of(digits, last, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // A value beyond int32_t, such as "2147483648", makes from_chars report out of range, and that
    // becomes nullopt.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}
