#include "SimOptions.h"

#include <functional>
#include <map>

const char* const SimUsage =
    "usage: zelsim [--port N] [--link PATH] [--image FILE] [--number N] [--state BYTE]\n"
    "              [--type TEXT] [--second TEXT] [--no-pace] [--fault KIND] [--delay MS] [--log]\n"
    "Simulates a ZEL controller on a pseudo-terminal and prints its device path first.\n"
    "KIND: none, silence, handshake, final-ack, short-identity, short-status, short-image,\n"
    "      refuse, delay, hangup\n";

namespace {

bool ParseNumber(const std::string& text, int64_t low, int64_t high, int64_t& value)
{
    try {
        std::size_t used = 0;
        value = std::stoll(text, &used, 0);
        return used == text.size() && value >= low && value <= high;
    } catch (const std::exception&) {
        return false;
    }
}

using TValueOption = std::function<bool(const std::string&, TSimOptions&)>;

const std::map<std::string, TValueOption>& ValueOptions()
{
    static const std::map<std::string, TValueOption> options = {
        {"--port", [](const std::string& v, TSimOptions& o) {
             int64_t n = 0;
             return ParseNumber(v, 0, 999, n) && (o.Port = static_cast<int32_t>(n), true);
         }},
        {"--link", [](const std::string& v, TSimOptions& o) { return !v.empty() && (o.LinkPath = v, true); }},
        {"--image", [](const std::string& v, TSimOptions& o) { return !v.empty() && (o.ImageFile = v, true); }},
        {"--number", [](const std::string& v, TSimOptions& o) {
             int64_t n = 0;
             return ParseNumber(v, 0, 65535, n) && (o.Number = static_cast<uint16_t>(n), true);
         }},
        {"--state", [](const std::string& v, TSimOptions& o) {
             int64_t n = 0;
             return ParseNumber(v, 0, 255, n) && (o.State = static_cast<uint8_t>(n), true);
         }},
        {"--type", [](const std::string& v, TSimOptions& o) { return o.Type = v, true; }},
        {"--second", [](const std::string& v, TSimOptions& o) { return o.Second = v, true; }},
        {"--fault", [](const std::string& v, TSimOptions& o) { return ParseSimFault(v, o.Fault); }},
        {"--delay", [](const std::string& v, TSimOptions& o) {
             int64_t n = 0;
             return ParseNumber(v, 0, 60000, n) && (o.DelayMs = static_cast<int32_t>(n), true);
         }},
    };
    return options;
}

} // namespace

bool ParseSimOptions(const std::vector<std::string>& arguments, TSimOptions& options, std::string& error)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--no-pace") {
            options.Pacing = false;
        } else if (name == "--log") {
            options.Log = true;
        } else if (name == "--help" || name == "-h") {
            options.Help = true;
        } else if (const auto option = ValueOptions().find(name); option != ValueOptions().end()) {
            if (i + 1 >= arguments.size()) {
                error = name + " needs a value";
                return false;
            }
            if (!option->second(arguments[++i], options)) {
                error = "invalid value for " + name + ": " + arguments[i];
                return false;
            }
        } else {
            error = "unknown option: " + name;
            return false;
        }
    }
    if (options.Fault == TSimFault::Delay && options.DelayMs == 0)
        options.DelayMs = 200;
    return true;
}
