#pragma once

#include "link/NetworkName.h"
#include "tools/zelsim/ZELSimulator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of zelsim.
struct TSimOptions {
    std::optional<int32_t> Port;         // --port N (1..9): link as ports/COMN
    std::string LinkPath;                // --link PATH
    bool Force = false;                  // --force: take over a link that is not a simulator's
    std::optional<TNetworkAddress> Listen; // --listen [HOST:]PORT: raw TCP server
    std::string ImageFile;               // --image FILE: program file or raw image
    std::optional<uint16_t> Number;      // --number N
    std::optional<uint8_t> State;        // --state BYTE
    std::optional<std::string> Type;     // --type TEXT
    std::optional<std::string> Second;   // --second TEXT
    bool Pacing = true;                  // --no-pace turns it off
    TSimFault Fault = TSimFault::None;   // --fault KIND
    int32_t DelayMs = 0;                 // --delay MS
    bool Log = false;                    // --log
    bool Help = false;                   // --help
    bool Version = false;                // --version
};

// Parses argv[1..]; false with a German message in error for anything it
// does not understand. Numbers may be decimal or 0x hexadecimal.
bool ParseSimOptions(const std::vector<std::string>& arguments, TSimOptions& options, std::string& error);
// The help text of --help; SimUsage is its first line.
extern const char* const SimHelp;
extern const char* const SimUsage;
