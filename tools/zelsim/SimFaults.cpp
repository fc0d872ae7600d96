/*
 * Maps each TSimFault value to the word that --fault takes, in one table that the name lookup, the
 * parse and the list of all faults share, so the three always stay in step.
 */
#include "tools/zelsim/ZELSimulator.h"

#include <utility>

namespace {

const std::vector<std::pair<TSimFault, std::string>>& FaultNames()
{
    // Built on first use; the order of the rows is the order AllSimFaults gives, with None first.
    static const std::vector<std::pair<TSimFault, std::string>> names = {
        {TSimFault::None, "none"},
        {TSimFault::Silence, "silence"},
        {TSimFault::WrongHandshake, "handshake"},
        {TSimFault::WrongFinalAck, "final-ack"},
        {TSimFault::ShortIdentity, "short-identity"},
        {TSimFault::ShortStatus, "short-status"},
        {TSimFault::ShortImage, "short-image"},
        {TSimFault::Refuse, "refuse"},
        {TSimFault::Delay, "delay"},
        {TSimFault::HangUp, "hangup"},
        {TSimFault::Stall, "stall"},
        {TSimFault::Stray, "stray"},
    };
    return names;
}

} // namespace

std::string SimFaultName(TSimFault fault)
{
    for (const auto& [value, name] : FaultNames())
        if (value == fault)
            return name;
    // A fault with no row in the table yields an empty name.
    return std::string();
}

bool ParseSimFault(const std::string& name, TSimFault& fault)
{
    for (const auto& [value, text] : FaultNames())
        if (text == name) {
            fault = value;
            return true;
        }
    // On an unknown word fault keeps the value it had, so the caller's default stands.
    return false;
}

const std::vector<TSimFault>& AllSimFaults()
{
    static const std::vector<TSimFault> faults = [] {
        std::vector<TSimFault> all;
        for (const auto& entry : FaultNames())
            all.push_back(entry.first);
        return all;
    }();
    return faults;
}
