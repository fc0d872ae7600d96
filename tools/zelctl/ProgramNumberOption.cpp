#include "tools/zelctl/ProgramNumberOption.h"

std::optional<uint16_t> ProgramNumberOption(const TArguments& arguments)
{
    const std::optional<int32_t> number = arguments.IntegerValue("--number");
    if (!number)
        return std::nullopt;
    if (*number < 0 || *number > 65535)
        throw EUsage("Die Programm-Nummer muss eine Zahl zwischen 0 und 65535 sein.");
    return static_cast<uint16_t>(*number);
}
